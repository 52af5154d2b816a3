#pragma once

#include "engine/core/script_behaviour.h"

// The door the walking character passes through on its way: it swings open when the character
// comes to it and closes by itself 2 s later (real time), or at once with every room reset.
class PrivateDoor : public engine::ScriptBehaviour {
 public:
  void Open();
  void Close();

  bool IsOpen() const { return _isOpen; }

 private:
  bool _isOpen = false;
};
