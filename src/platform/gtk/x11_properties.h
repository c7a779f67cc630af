// Reading other programs' X window properties: the window manager's and the panels'
// hints that GDK does not follow for us.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace zephlet::gtk {

// The atom of `name` on `display`, from GDK's own cache of atoms.
Atom AtomOf(Display* display, const char* name);

// The 32-bit items of `window`'s property `name` of type `type` (at most 1024); none when
// the window has no such property, or one of another type or format.
std::vector<long> ReadLongs(Display* display, Window window, const char* name, Atom type);

}  // namespace zephlet::gtk
