// A tiny native window that proves the Wine session around it: it is made
// with the ANSI functions only and is given its texts as code page 932 bytes,
// as the roster window will be. It logs what reaches it to "probe.txt"
// beside the program, one line per event, so that a script can check that
// keys and clicks arrive and that the Japanese font is the proportional one:
//
//   acp 932                      the process code page
//   font narrow 40 wide 150 kana ok face MS UI Gothic
//                                the label's font: the widths of ten "i" and
//                                ten "W" (equal in a fixed-pitch face),
//                                whether every kana of the caption has a
//                                glyph, and the face's name
//   key 65                       a key press (Windows virtual-key code)
//   press 30 150                 a left press on the window, client coordinates
//   button                       the button was clicked
//   select 2                     an item of the drop-down list was chosen
//   close                        the window was asked to close
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The texts as code page 932 bytes; the UTF-8 text is beside each.
constexpr char kCaption[] = "\x83\x8d\x83\x5e\x83\x75";  // ロタブ
// ロタブの試験窓：勤務表・休暇希望表 (表 ends in 0x5C, a backslash byte)
constexpr char kLabel[] =
    "\x83\x8d\x83\x5e\x83\x75\x82\xcc\x8e\x8e\x8c\xb1\x91\x8b\x81\x46\x8b\xce\x96\xb1\x95\x5c"
    "\x81\x45\x8b\x78\x89\xc9\x8a\xf3\x96\x5d\x95\x5c";
// プロポーショナル体 iiiii WWWWW
constexpr char kSampleLine[] =
    "\x83\x76\x83\x8d\x83\x7c\x81\x5b\x83\x56\x83\x87\x83\x69\x83\x8b\x91\xcc"
    " iiiii WWWWW";
constexpr char kButton[] = "\x95\xdb\x91\xb6";  // 保存
constexpr const char* kItems[] = {
    "\x93\xfa",  // 日
    "\x96\xe9",  // 夜
    "\x91\x81",  // 早
    "\x92\x78",  // 遅
    "\x8b\x78",  // 休
};
constexpr char kFontFace[] = "MS UI Gothic";
constexpr char kClassName[] = "RotabProbeWindow";

enum ControlId { kButtonId = 101, kListId = 102 };

std::string g_log_path;
HFONT g_font = nullptr;

void Log(const std::string& line) {
  if (FILE* file = std::fopen(g_log_path.c_str(), "ab")) {
    std::fprintf(file, "%s\r\n", line.c_str());
    std::fclose(file);
  }
}

// The folder of the program, as the roster window keeps its files there.
std::string LogPathBesideProgram() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // A backslash byte can be the trail byte of a CP932 character, so the last
  // separator is searched for with the code page's own character steps.
  std::size_t cut = 0;
  for (const char* p = folder.c_str(); *p != '\0'; p = CharNextA(p)) {
    if (*p == '\\' || *p == '/') cut = static_cast<std::size_t>(p - folder.c_str()) + 1;
  }
  return folder.substr(0, cut) + "probe.txt";
}

// What the font mapper made of "MS UI Gothic": a proportional face gives a
// row of "i" less width than a row of "W", and a Japanese face has a glyph
// for each kana of the caption.
void LogFont(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, g_font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  SIZE narrow = {}, wide = {};
  GetTextExtentPoint32A(dc, "iiiiiiiiii", 10, &narrow);
  GetTextExtentPoint32A(dc, "WWWWWWWWWW", 10, &wide);
  WORD glyphs[3] = {};
  DWORD found = GetGlyphIndicesA(dc, kCaption, 6, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  bool kana = found == 3;
  for (WORD glyph : glyphs) kana = kana && glyph != 0xFFFF;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  Log("font narrow " + std::to_string(narrow.cx) + " wide " + std::to_string(wide.cx) + " kana " +
      (kana ? "ok" : "missing") + " face " + face);
}

HWND AddControl(HWND parent, const char* class_name, const char* text, DWORD style, int x, int y,
                int width, int height, int id) {
  HWND control = CreateWindowExA(0, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), TRUE);
  return control;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      AddControl(window, "STATIC", kLabel, SS_LEFT, 16, 16, 440, 24, 0);
      AddControl(window, "STATIC", kSampleLine, SS_LEFT, 16, 48, 440, 24, 0);
      AddControl(window, "BUTTON", kButton, BS_PUSHBUTTON, 16, 88, 96, 30, kButtonId);
      HWND list = AddControl(window, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 128, 90, 96,
                             200, kListId);
      for (const char* item : kItems) {
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
      SendMessageA(list, CB_SETCURSEL, 0, 0);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == kButtonId && HIWORD(wparam) == BN_CLICKED) {
        Log("button");
        SetFocus(window);  // keys go to the window again, not to the button
      } else if (LOWORD(wparam) == kListId && HIWORD(wparam) == CBN_SELCHANGE) {
        LRESULT index = SendMessageA(reinterpret_cast<HWND>(lparam), CB_GETCURSEL, 0, 0);
        Log("select " + std::to_string(index));
      }
      return 0;
    case WM_LBUTTONDOWN:
      Log("press " + std::to_string(static_cast<short>(LOWORD(lparam))) + " " +
          std::to_string(static_cast<short>(HIWORD(lparam))));
      SetFocus(window);
      return 0;
    case WM_CLOSE:
      Log("close");
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  g_log_path = LogPathBesideProgram();
  Log("acp " + std::to_string(GetACP()));
  g_font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, kFontFace);

  WNDCLASSEXA window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  RegisterClassExA(&window_class);

  HWND window = CreateWindowExA(0, kClassName, kCaption, WS_OVERLAPPEDWINDOW, 40, 40, 480, 240,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  LogFont(window);
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Keys are logged whichever control has the focus.
    if (message.message == WM_KEYDOWN) Log("key " + std::to_string(message.wParam));
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DeleteObject(g_font);
  return static_cast<int>(message.wParam);
}
