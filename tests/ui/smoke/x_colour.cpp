// Prints the colour of a point of the X display's screen as rrggbb, so that
// a script can tell what a window shows: x_colour <x> <y>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace {

bool failed = false;
int note_error(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x_colour <x> <y>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_colour: no X display\n");
        return 2;
    }
    XSetErrorHandler(note_error);
    const int x = std::stoi(argv[1]);
    const int y = std::stoi(argv[2]);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || failed) {
        std::fprintf(stderr, "x_colour: (%d, %d) lies outside the screen\n", x, y);
        return 1;
    }
    XColor colour{};
    colour.pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
    std::printf("%02x%02x%02x\n", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
    XCloseDisplay(display);
    return 0;
}
