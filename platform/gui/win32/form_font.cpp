/*
 * Builds a form's font for its DPI and hands it to the controls. MakeFont falls back on the stock
 * dialog font unless enumeration finds the named face installed. UseFont then stores the handle in
 * the form's native part and sends it to the child windows.
 */
#include "form_font.h"

namespace {

// The dialog font, at the height asked for: the face the system uses where
// the wanted one is missing.
LOGFONTA dialogFont(int height)
{
    LOGFONTA font {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfHeight = height;
    font.lfWidth = 0;
    return font;
}

int CALLBACK faceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool faceInstalled(const std::string& face)
{
    // The name needs its closing NUL within LF_FACESIZE: 31 characters fit, 32 are refused.
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    LOGFONTA wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(screen, &wanted, faceFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

BOOL CALLBACK setFont(HWND child, LPARAM font)
{
    ::SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

HFONT MakeFont(const TFont& font, int dpi)
{
    // Rounded to the nearest: a height of -11 at 120 dpi comes to -13.75, so -14.
    const int height = ::MulDiv(font.Height, dpi, 96);
    LOGFONTA wanted = dialogFont(height);
    if (faceInstalled(font.Name)) {
        wanted = LOGFONTA {};
        wanted.lfHeight = height;
        wanted.lfWeight = FW_NORMAL;
        wanted.lfCharSet = DEFAULT_CHARSET;
        font.Name.copy(wanted.lfFaceName, font.Name.size());
    }
    return ::CreateFontIndirectA(&wanted);
}

void UseFont(HWND form, TControl::Native& native, HFONT made)
{
    const HFONT previous = native.font;
    native.font = made;
    if (form)
        ::EnumChildWindows(form, setFont, reinterpret_cast<LPARAM>(made));
    // Deleted last: WM_SETFONT is sent, not posted, so the children have handled it by now.
    if (previous)
        ::DeleteObject(previous);
}
