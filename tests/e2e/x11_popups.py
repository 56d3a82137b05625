#!/usr/bin/env python3
"""Lists the pop-up windows on the X screen: the mapped top-level windows that
bypass the window manager (override-redirect), which is what Wine makes of
menus, drop-down lists and tooltips. One line per window, lowest first:

    WINDOW_ID X Y WIDTH HEIGHT

Under Xvfb such windows read back black from the root window, so a screenshot
takes each of them from its own window and pastes it over the root's picture.
Needs only libX11.

Usage: x11_popups.py
"""
import ctypes
import ctypes.util
import sys


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


IS_VIEWABLE = 2


def main() -> int:
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XQueryTree.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
        ctypes.POINTER(ctypes.c_uint)
    ]
    xlib.XGetWindowAttributes.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)
    ]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        print("x11_popups.py: no X display", file=sys.stderr)
        return 1
    root = xlib.XDefaultRootWindow(display)
    root_return, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    # The children come in stacking order, lowest first, so that later ones
    # are pasted over earlier ones as they lie on the screen.
    if xlib.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent),
                       ctypes.byref(children), ctypes.byref(count)):
        for i in range(count.value):
            attributes = XWindowAttributes()
            if not xlib.XGetWindowAttributes(display, children[i], ctypes.byref(attributes)):
                continue
            if attributes.map_state == IS_VIEWABLE and attributes.override_redirect:
                print(f"{children[i]:#x} {attributes.x} {attributes.y} "
                      f"{attributes.width} {attributes.height}")
        if children:
            xlib.XFree(children)
    xlib.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
