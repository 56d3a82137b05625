// Process start to the first paint of its window on the X server: starts a
// program, waits for its top-level window to map and for the first drawing
// into that window the server reports through the DAMAGE extension, prints
// the milliseconds between the two, and ends the program (SIGTERM).
//
// The damage is tracked on the root window, set up before the program
// starts, so no paint can slip past between the window's creation and our
// look at it: a window without a composite manager draws into the screen,
// and the root window's damage reports every drawing on the screen. The first
// report that touches the mapped window after its map is its first paint (a
// Qt window has no background of its own that the server would fill on the
// map, so that report is the program's own drawing).
//
// Usage: first_paint [--title TITLE] [--timeout-ms N] [--hold-ms N] [--verbose]
//                    -- PROGRAM [ARGS...]
//   --title    only a window with this title (UTF-8) counts; else the first
//              mapped top-level window
//   --hold-ms  time to wait after the first paint before ending the program
//   --verbose  print the damage rectangles seen in the hold time
// Prints "first_paint_ms <value> window WxH first_damage WxH" on success; exits 1 when the program
// ends or the time runs out first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string WindowTitle(Display* display, Window window) {
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  for (const Atom property : {net_wm_name, static_cast<Atom>(XA_WM_NAME)}) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False,
                           property == net_wm_name ? utf8 : AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
      std::string title(reinterpret_cast<char*>(data), count);
      XFree(data);
      if (!title.empty()) return title;
    }
  }
  return {};
}

bool Intersects(const XRectangle& a, int x, int y, int width, int height) {
  return a.x < x + width && x < a.x + a.width && a.y < y + height && y < a.y + a.height;
}

void Usage() {
  std::fprintf(stderr,
               "usage: first_paint [--title TITLE] [--timeout-ms N] [--hold-ms N] [--verbose] "
               "-- PROGRAM [ARGS...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string title;
  double timeout_ms = 60000;
  double hold_ms = 0;
  bool verbose = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--verbose") {
      verbose = true;
    } else if (i + 1 < argc && arg == "--title") {
      title = argv[++i];
    } else if (i + 1 < argc && arg == "--timeout-ms") {
      timeout_ms = std::atof(argv[++i]);
    } else if (i + 1 < argc && arg == "--hold-ms") {
      hold_ms = std::atof(argv[++i]);
    } else {
      Usage();
    }
  }
  if (i >= argc) Usage();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_paint: cannot open the display\n");
    return 1;
  }
  int damage_event = 0;
  int damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "first_paint: the X server has no DAMAGE extension\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);

  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[i], argv + i);
    std::perror("first_paint: exec");
    _exit(127);
  }

  Window target = None;
  int x = 0, y = 0, width = 0, height = 0;
  double painted = -1;
  XRectangle first_area{};
  const auto stop = [&](int code) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return code;
  };

  while (true) {
    const double now = NowMs();
    const double deadline = painted < 0 ? start + timeout_ms : painted + hold_ms;
    if (now >= deadline) break;
    if (!XPending(display)) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        std::fprintf(stderr, "first_paint: the program ended before its window was painted\n");
        XCloseDisplay(display);
        return 1;
      }
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min(deadline - now, 20.0)) + 1);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    const double at = NowMs();
    if (event.type == MapNotify && target == None && !event.xmap.override_redirect &&
        (title.empty() || WindowTitle(display, event.xmap.window) == title)) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display, event.xmap.window, &attributes)) continue;
      target = event.xmap.window;
      x = attributes.x;
      y = attributes.y;
      width = attributes.width;
      height = attributes.height;
      if (verbose)
        std::fprintf(stderr, "mapped %#lx %dx%d+%d+%d at %.1f ms\n", target, width, height, x, y,
                     at - start);
    } else if (event.type == damage_event + XDamageNotify && target != None) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (!Intersects(damage.area, x, y, width, height)) continue;
      if (painted < 0) {
        painted = at;
        first_area = damage.area;
      }
      if (verbose) {
        XImage* image = XGetImage(display, target, 0, 0, width, height, AllPlanes, ZPixmap);
        std::vector<unsigned long> colours;
        for (int py = 0; image && py < height; py += 3)
          for (int px = 0; px < width; px += 3) colours.push_back(XGetPixel(image, px, py));
        std::sort(colours.begin(), colours.end());
        const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
        if (image) XDestroyImage(image);
        std::fprintf(stderr, "damage %dx%d+%d+%d at %.1f ms, %ld colours\n", damage.area.width,
                     damage.area.height, damage.area.x, damage.area.y, at - start, (long)distinct);
      }
      if (hold_ms <= 0) break;
    }
  }
  if (painted < 0) {
    std::fprintf(stderr, "first_paint: no paint within %.0f ms\n", timeout_ms);
    return stop(1);
  }
  std::printf("first_paint_ms %.1f window %dx%d first_damage %dx%d\n", painted - start, width,
              height, first_area.width, first_area.height);
  std::fflush(stdout);
  return stop(0);
}
