// Key to screen: how long a key press takes to show on the X server. For
// each press the key goes in through XTEST; the time runs until the window's
// drawing, which the server reports through the DAMAGE extension, stops (no
// new report for the quiet time; the quiet time itself is not counted). The
// pixels of the cells the key must change are read back before and after;
// a press that changes them not, or draws nothing at all, fails the run, so
// the benchmark never times a key that did nothing.
//
// Each case names a window by its title and a kind of key:
//   digit  "1" on the current cell: the cell's type toggles, its pixels change
//   arrow  Right (Left on the way back between columns 1 and 16): the old and
//          the new current cell change their look
// Cases on the same window share its current cell. All cases run
// interleaved, one press each per round, for the given number of rounds.
//
// Both windows benchmarked have their cells at the roster grid's spots: a
// 1-pixel border, the 70-pixel name column and 19-pixel day columns, the
// 40-pixel header row and 21-pixel staff rows, 1-pixel lines between.
//
// Before its first timed key, each window gets the focus and a Right and a
// Left, untimed: the roster has no edit cell until its current cell first
// moves, so a digit before that would change nothing. After every change of
// focus the run waits (--focus-wait-ms, 500): the roster holds back edits for
// 380 ms after its window becomes active. Before every key it waits until
// no window has drawn for --settle-ms (150).
//
// Usage: key_to_screen [--keys N] [--quiet-ms N] [--settle-ms N] [--focus-wait-ms N]
//                      [--verbose] LABEL:KIND:TITLE...
//   --verbose  print every damage report of a timed key to stderr
// Prints one line per case: "key_to_screen LABEL median_ms M min_ms A max_ms B
// first_damage_median_ms F presses N damage_reports_per_press R"; exits 1 when
// a window is missing, a key draws nothing or leaves its cells as they were.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "key_to_screen: %s\n", message.c_str());
  std::exit(1);
}

struct CellBox {
  int x, y, width, height;
};

// Client coordinates of staff cell (col, row), lines excluded.
CellBox Cell(int col, int row) {
  return {1 + 71 + (col - 1) * 20, 1 + 41 + (row - 1) * 22, 19, 21};
}

constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 16;

struct Target {
  std::string title;
  Window window = None;
  int col = kFirstColumn;
  int row = 1;
  int step = 1;  // where the next arrow goes
  bool prepared = false;
};

struct Case {
  std::string label;
  bool digit = false;
  Target* target = nullptr;
  std::vector<double> times;        // to the last damage report
  std::vector<double> first_times;  // to the first
  long damage_reports = 0;
};

class Session {
 public:
  Session() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) Fail("cannot open the display");
    int error = 0;
    if (!XDamageQueryExtension(display_, &damage_event_, &error))
      Fail("the X server has no DAMAGE extension");
    int event = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
      Fail("the X server has no XTEST extension");
  }
  ~Session() { XCloseDisplay(display_); }

  Display* display() const { return display_; }

  std::string Title(Window window) const {
    const Atom net_wm_name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    for (const Atom property : {net_wm_name, static_cast<Atom>(XA_WM_NAME)}) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display_, window, property, 0, 1024, False,
                             property == net_wm_name ? utf8 : AnyPropertyType, &type, &format,
                             &count, &after, &data) == Success &&
          data != nullptr) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
      }
    }
    return {};
  }

  // The mapped top-level window with this title, waited for.
  Window Find(const std::string& title, double timeout_ms) const {
    const double deadline = NowMs() + timeout_ms;
    do {
      Window root_return = None, parent = None;
      Window* children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children,
                     &count)) {
        for (unsigned int i = 0; i < count; ++i) {
          XWindowAttributes attributes{};
          if (XGetWindowAttributes(display_, children[i], &attributes) &&
              attributes.map_state == IsViewable && Title(children[i]) == title) {
            const Window found = children[i];
            XFree(children);
            return found;
          }
        }
        if (children != nullptr) XFree(children);
      }
      poll(nullptr, 0, 50);
    } while (NowMs() < deadline);
    Fail("no window titled \"" + title + "\"");
  }

  void Track(Window window) {
    XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
  }

  // Waits for events until `deadline` or until `quiet_ms` passed after the
  // last damage report on `window` (None: on any window). Returns the time of
  // the last report on `window`, or -1 without one; `first` gets the time of
  // the first.
  double Watch(Window window, double deadline, double quiet_ms, long* reports,
               double* first = nullptr) {
    double last = -1;
    while (true) {
      const double now = NowMs();
      const double end = last < 0 ? deadline : std::min(deadline, last + quiet_ms);
      if (now >= end) return last;
      if (!XPending(display_)) {
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(end - now) + 1);
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damage_event_ + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (window != None && damage.drawable != window) continue;
      last = NowMs();
      if (verbose_ && reports != nullptr) {
        std::fprintf(stderr, "  damage %dx%d+%d+%d at %.2f ms\n", damage.area.width,
                     damage.area.height, damage.area.x, damage.area.y, last - verbose_start_);
      }
      if (first != nullptr && *first < 0) *first = last;
      if (reports != nullptr) ++*reports;
    }
  }

  // Waits until no window drew anything for `quiet_ms`.
  void Settle(double quiet_ms) {
    const double give_up = NowMs() + 10000;
    while (true) {
      const double last = Watch(None, NowMs() + quiet_ms, quiet_ms, nullptr);
      if (last < 0) return;
      if (NowMs() > give_up) Fail("the windows never stop drawing");
    }
  }

  std::vector<char> Pixels(Window window, const CellBox& box) const {
    XImage* image =
        XGetImage(display_, window, box.x, box.y, box.width, box.height, AllPlanes, ZPixmap);
    if (image == nullptr) Fail("cannot read the window's pixels");
    std::vector<char> pixels(image->data,
                             image->data + static_cast<long>(image->bytes_per_line) * box.height);
    XDestroyImage(image);
    return pixels;
  }

  void Focus(Window window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
  }

  // Prints every damage report of a timed key, from the key's time.
  void SetVerbose(bool verbose) { verbose_ = verbose; }
  void KeyAt(double start) { verbose_start_ = start; }

  void Press(KeySym keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) Fail("the keyboard map lacks a key");
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
  }

 private:
  Display* display_;
  int damage_event_ = 0;
  bool verbose_ = false;
  double verbose_start_ = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Usage() {
  std::fprintf(stderr,
               "usage: key_to_screen [--keys N] [--quiet-ms N] [--settle-ms N] "
               "[--focus-wait-ms N] [--verbose] LABEL:KIND:TITLE...\n  KIND: digit or arrow\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
  int keys = 31;
  double quiet_ms = 30;
  double settle_ms = 150;
  double focus_wait_ms = 500;
  bool verbose = false;
  const double no_damage_ms = 2000;
  std::vector<std::unique_ptr<Target>> targets;
  std::vector<Case> cases;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 < argc && arg == "--keys") {
      keys = std::atoi(argv[++i]);
    } else if (i + 1 < argc && arg == "--quiet-ms") {
      quiet_ms = std::atof(argv[++i]);
    } else if (i + 1 < argc && arg == "--settle-ms") {
      settle_ms = std::atof(argv[++i]);
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (i + 1 < argc && arg == "--focus-wait-ms") {
      focus_wait_ms = std::atof(argv[++i]);
    } else {
      const auto first = arg.find(':');
      const auto second = first == std::string::npos ? first : arg.find(':', first + 1);
      if (second == std::string::npos) Usage();
      Case c;
      c.label = arg.substr(0, first);
      const std::string kind = arg.substr(first + 1, second - first - 1);
      if (kind != "digit" && kind != "arrow") Usage();
      c.digit = kind == "digit";
      const std::string title = arg.substr(second + 1);
      for (const auto& t : targets)
        if (t->title == title) c.target = t.get();
      if (c.target == nullptr) {
        targets.push_back(std::make_unique<Target>());
        targets.back()->title = title;
        c.target = targets.back().get();
      }
      cases.push_back(std::move(c));
    }
  }
  if (cases.empty() || keys <= 0) Usage();

  Session session;
  session.SetVerbose(verbose);
  for (const auto& target : targets) {
    target->window = session.Find(target->title, 30000);
    session.Track(target->window);
  }
  // The pointer stays out of the windows' way.
  Display* display = session.display();
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0,
               DisplayWidth(display, DefaultScreen(display)) - 1,
               DisplayHeight(display, DefaultScreen(display)) - 1);

  Window focused = None;
  for (int round = 0; round < keys; ++round) {
    for (Case& c : cases) {
      Target& t = *c.target;
      if (focused != t.window) {
        session.Focus(t.window);
        focused = t.window;
        // The roster holds back edits for 380 ms after its window becomes
        // active.
        poll(nullptr, 0, static_cast<int>(focus_wait_ms));
        if (!t.prepared) {
          // The roster has no edit cell until the current cell first moves.
          session.Settle(settle_ms);
          session.Press(XK_Right);
          session.Settle(settle_ms);
          session.Press(XK_Left);
          t.prepared = true;
        }
      }
      session.Settle(settle_ms);

      std::vector<CellBox> changing = {Cell(t.col, t.row)};
      KeySym key = XK_1;
      if (!c.digit) {
        if (t.col + t.step < kFirstColumn || t.col + t.step > kLastColumn) t.step = -t.step;
        key = t.step > 0 ? XK_Right : XK_Left;
        t.col += t.step;
        changing.push_back(Cell(t.col, t.row));
      }
      std::vector<std::vector<char>> before;
      for (const CellBox& box : changing) before.push_back(session.Pixels(t.window, box));

      if (verbose) std::fprintf(stderr, "%s, round %d\n", c.label.c_str(), round + 1);
      const double start = NowMs();
      session.KeyAt(start);
      session.Press(key);
      double first = -1;
      const double last =
          session.Watch(t.window, start + no_damage_ms, quiet_ms, &c.damage_reports, &first);
      if (last < 0) Fail(c.label + ": the window drew nothing after the key");
      c.times.push_back(last - start);
      c.first_times.push_back(first - start);
      if (verbose) {
        std::fprintf(stderr, "%s, round %d: %.2f ms, first report at %.2f ms\n", c.label.c_str(),
                     round + 1, last - start, first - start);
      }

      for (std::size_t i = 0; i < changing.size(); ++i) {
        if (session.Pixels(t.window, changing[i]) == before[i]) {
          Fail(c.label + ": the key left cell (" + std::to_string((changing[i].x - 72) / 20 + 1) +
               ", " + std::to_string(t.row) + ") as it was");
        }
      }
    }
  }

  for (const Case& c : cases) {
    const auto [low, high] = std::minmax_element(c.times.begin(), c.times.end());
    std::printf(
        "key_to_screen %s median_ms %.2f min_ms %.2f max_ms %.2f first_damage_median_ms "
        "%.2f presses %zu damage_reports_per_press %.1f\n",
        c.label.c_str(), Median(c.times), *low, *high, Median(c.first_times), c.times.size(),
        static_cast<double>(c.damage_reports) / static_cast<double>(c.times.size()));
  }
  return 0;
}
