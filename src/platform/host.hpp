#pragma once

#include <functional>
#include <optional>
#include <string>

// What the desktop and the browser do differently; the rest of the engine is the same code on
// both. host_desktop.cpp is the desktop's side, web/host_web.cpp the browser's.
namespace quillmoor::platform::host {

// Calls `frame` once a screen refresh while it returns true. On the desktop this returns once the
// game ends; in the browser the page calls the frames and this never returns to its caller (whose
// locals stay alive: nothing is unwound).
void RunFrames(std::function<bool()> frame);

// True where RunFrames itself calls the frames in step with the screen and calls none while the
// game is out of sight (the page's animation frames): then a frame must never wait or sleep.
bool PacesFrames();

// The folder the game's data is kept in when none was given: the per-user folder on the desktop,
// a folder stored in the browser's IndexedDB in the page. Empty when there is none.
std::optional<std::string> DataFolder();

// Called after a file in the data folder was written: the page copies the folder into IndexedDB
// (a save would otherwise last only as long as the tab); on the desktop it is on the disk already.
void DataFolderWritten();

// Offers the player a file the game wrote in the data folder (a report of a problem): the page
// downloads it (through `Module.quillmoorOfferFile(path)` when the page has one); on the desktop
// it is in the data folder already, and the log says where.
void OfferFile(const std::string& path);

// A short vibration of the device, for a moment the hand should feel; the page asks the phone's
// browser for it, and where there is nothing to vibrate (the desktop) nothing happens.
void Vibrate(int milliseconds);

}  // namespace quillmoor::platform::host
