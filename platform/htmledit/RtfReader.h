// ReadRtf: the paragraphs and formatted runs of the RTF the surface streams out.
#pragma once
#include "SurfaceFormat.h"

#include <string_view>
#include <vector>

namespace htmledit {

struct SurfaceRun {
    std::wstring text;
    CharStyle style;
    LONG cpMin = 0;  // where the run starts on the surface
};

struct SurfaceParagraph {
    std::vector<SurfaceRun> runs;
    LONG cpMin = 0;
    LONG length = 0;  // characters, without the paragraph mark
    ParaStyle para;   // filled by the surface from the control itself
};

// Character formats only: paragraph formats are asked of the control. Faces that equal
// `defaultFace` (or name nothing) come out empty, sizes equal to `defaultHalfPoints` 0.
// Never fails: malformed input gives what could be read.
std::vector<SurfaceParagraph> ReadRtf(std::string_view rtf, const std::wstring& defaultFace, int defaultHalfPoints);

}  // namespace htmledit
