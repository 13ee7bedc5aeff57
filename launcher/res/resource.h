/*
 * Gives the launcher's resource identifier a fixed number, once per translation unit.
 */
#pragma once

#define IDR_MAINFRAME 128
