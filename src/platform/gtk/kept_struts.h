// The bands that panels and bars reserve, kept window by window between
// readings, and what the window events heard since ask to read again.
//
// The windows that may reserve a band are the root window's children, their
// children (where a window manager keeps the windows it frames), and the
// window manager's clients. Only the windows an event names are read again:
// a window mapped (on the root: with its children), one whose strut property
// changed, one moved to another parent, and the clients new in the client
// list. An unmapped or destroyed window needs no reading: its band, and its
// children's, are dropped at once. However many events come between two
// readings, each window is read at most once, and what waits to be read never
// outnumbers the windows that exist. The events themselves are kept nowhere.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "platform/gtk/struts.h"
#include "platform/platform.h"

namespace zephlet::gtk {

// An X window's number.
using WindowNumber = std::uint64_t;

class KeptStruts {
 public:
  // What the next reading must read.
  struct Reads {
    // Nothing is kept yet: all the root's children (each with its children)
    // and all the clients. The lists below are then empty.
    bool everything = false;
    // The client list, and the clients that are new in it.
    bool client_list = false;
    // Children of the root, each read with its children.
    std::vector<WindowNumber> trees;
    // Windows read alone.
    std::vector<WindowNumber> windows;
  };

  // The events. `on_root` tells a mapping heard on the root window (of one of
  // its children) from one heard on the window itself. Each returns whether it
  // changed the kept bands at once; the others wait for a reading (Pending).
  bool Mapped(WindowNumber window, bool on_root);
  bool Unmapped(WindowNumber window);
  bool Destroyed(WindowNumber window);
  bool Reparented(WindowNumber window, bool to_root);
  bool StrutChanged(WindowNumber window);
  bool ClientListChanged();
  // Everything must be read again (the events are not heard).
  void ReadAllAgain();

  bool Pending() const;
  // Whether the next reading reads everything.
  bool ReadsEverything() const { return everything_; }
  // What waits to be read, which then no longer waits.
  Reads TakeReads();

  // The results of a reading, each true when it changed the kept bands. A
  // window that shows, with the band it reserves (none: it reserves none);
  // `parent` is 0 for a child of the root.
  bool Keep(WindowNumber window, WindowNumber parent, std::optional<Strut> strut);
  // A window that does not show, or no longer exists: its band and its
  // children's are dropped.
  bool Forget(WindowNumber window);
  // Before a window's children are read again.
  bool ForgetChildren(WindowNumber parent);
  // Takes the client list as now read; gives the clients not in the last one.
  std::vector<WindowNumber> NewClients(std::span<const WindowNumber> listed);

  // `monitor` less the kept bands, on a screen of `screen`'s size.
  ScreenRect MonitorLess(const ScreenRect& monitor, ScreenSize screen) const;
  // How many windows keep a band.
  std::size_t KeptCount() const { return kept_.size(); }

 private:
  struct Band {
    WindowNumber parent = 0;
    Strut strut;
  };

  bool everything_ = true;
  bool client_list_ = false;
  std::set<WindowNumber> trees_;
  std::set<WindowNumber> windows_;
  // The windows that show and reserve a band.
  std::map<WindowNumber, Band> kept_;
  // The client list as last read, sorted.
  std::vector<WindowNumber> clients_;
};

}  // namespace zephlet::gtk
