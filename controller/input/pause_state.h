#pragma once

// What the input handlers need to know of the pause menu (controller/settings/pause_menu.h),
// kept for the whole process like the key page's capture.
class PauseState {
 public:
  // Whether the menu is up, or went away during this frame: the settings keys leave such a
  // frame to the menu, so one press of Escape never both resumes and opens the panel.
  static bool HoldsTheKeys();
  static void SetMenuShown(bool shown);

  // Off for the autoplay, recordings and replays: losing the focus never pauses them.
  static void SetFocusPauseAllowed(bool allowed);
  static bool FocusPauseAllowed();
};
