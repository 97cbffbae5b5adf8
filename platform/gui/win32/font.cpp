// The face a form's font is made in is always a scalable one. A raster face
// has a few fixed sizes, and GDI gives one of them for any other height:
// under Wine 8, "MS Sans Serif" asked at -17 to -27 pixels gave 20 pixels,
// and at -33 the 20-pixel one doubled, so from 175 % the text stopped
// growing with the controls (the pane's lines 20 pixels apart at 192 and
// 240 dpi, the same names wrapping into 10 lines at 96 dpi and 6 at 192).
// Scalable, the text keeps its proportion to the controls at every DPI.
//
// Which face: the one asked for where it is scalable; for a raster face, its
// TrueType twin, drawn to the same metrics, where installed ("Microsoft Sans
// Serif" for "MS Sans Serif", on every Windows since 2000), so the window
// keeps its look at 96 dpi; else the system's message font's face, the one
// its boxes show and its user may choose (Tahoma under Wine, which has no
// twin). The height is always the design's, scaled to the DPI.

#include "font.h"

#include <string>

namespace {

enum class FaceKind { Missing, Raster, Scalable };

int CALLBACK faceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM kind)
{
    auto& found = *reinterpret_cast<FaceKind*>(kind);
    if (!(type & RASTER_FONTTYPE))
        found = FaceKind::Scalable;
    else if (found == FaceKind::Missing)
        found = FaceKind::Raster;
    return 1;
}

FaceKind faceKind(const std::string& face)
{
    if (face.empty() || face.size() >= LF_FACESIZE)
        return FaceKind::Missing;
    LOGFONTA wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    FaceKind found = FaceKind::Missing;
    // A memory DC lists the screen's fonts as the screen's own DC does; under
    // Wine, getting the screen's costs round trips to the server, which the
    // start pays (bench/win32/start_bench).
    HDC screen = ::CreateCompatibleDC(nullptr);
    ::EnumFontFamiliesExA(screen, &wanted, faceFound, reinterpret_cast<LPARAM>(&found), 0);
    ::DeleteDC(screen);
    return found;
}

// The TrueType face drawn to a raster face's metrics; empty where there is none.
std::string scalableTwin(const std::string& rasterFace)
{
    return rasterFace == "MS Sans Serif" ? "Microsoft Sans Serif" : "";
}

std::string messageFontFace()
{
    NONCLIENTMETRICSA metrics {};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return {};
    return metrics.lfMessageFont.lfFaceName;
}

std::string scalableFace(const std::string& asked)
{
    switch (faceKind(asked)) {
    case FaceKind::Scalable:
        return asked;
    case FaceKind::Raster:
        if (const std::string twin = scalableTwin(asked); faceKind(twin) == FaceKind::Scalable)
            return twin;
        break;
    case FaceKind::Missing:
        break;
    }
    return messageFontFace();
}

BOOL CALLBACK setFont(HWND child, LPARAM font)
{
    ::SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

HFONT MakeFont(const TFont& font, int dpi)
{
    LOGFONTA wanted {};
    wanted.lfHeight = ::MulDiv(font.Height, dpi, 96);
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    const std::string face = scalableFace(font.Name);
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    return ::CreateFontIndirectA(&wanted);
}

void UseFont(HWND form, TControl::Native& native, HFONT made)
{
    const HFONT previous = native.font;
    native.font = made;
    if (form)
        ::EnumChildWindows(form, setFont, reinterpret_cast<LPARAM>(made));
    if (previous)
        ::DeleteObject(previous);
}
