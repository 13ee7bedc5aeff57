// The launcher's one pass: settings file, viewer lookup, and the shell launch of the
// manual or of the configured web address. Every failure is one message box.
#pragma once

void RunLauncher();
