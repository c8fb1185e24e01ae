// The game in its real window on a virtual X display, driven as a player would with xdotool:
// turned from sideways to upright it still takes taps on the level, and it pauses when another
// window takes the focus. Skipped where Xvfb, xdotool, xwininfo or xclock is missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Prints "size WxH" after the turn, then "turned", "unfocused" and "focused" once the game's log
// says what each step should make it say (or "timeout ..." when it never does). Every wait
// polls, so a slow machine only makes it slower.
const char* const kScenario = R"sh(set -u
game=$1; data=$2
game_pid=; clock_pid=
Xvfb -displayfd 3 -screen 0 1600x1600x24 -nolisten tcp 3>"$data/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $clock_pid $xvfb 2>/dev/null' EXIT
for i in $(seq 50); do [ -s "$data/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$data/display")"
env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$game" --data-dir "$data" --size 844x390 >"$data/log.txt" 2>&1 &
game_pid=$!
wait_log() {  # wait_log TEXT SECONDS
  for i in $(seq $(( $2 * 10 ))); do grep -q "$1" "$data/log.txt" && return 0; sleep 0.1; done
  echo "timeout waiting for $1"; return 1
}
wait_log "localisation is loaded" 10 || exit 1
win=$(xdotool search --sync --limit 1 --name Quillmoor)
xdotool windowmove --sync "$win" 0 0
sleep 0.3
xdotool mousemove --window "$win" 422 253 click 1   # Play, half across and 65 % down
sleep 0.8
xdotool windowsize --sync "$win" 390 844
xwininfo -id "$win" | awk '/Width:/{w=$2}/Height:/{h=$2}END{print "size " w "x" h}'
# The sea along the top of the level, right of the pause button: out of the hero's reach.
for i in $(seq 20); do
  xdotool mousemove --window "$win" 220 30 click 1
  grep -q "impossible to reach" "$data/log.txt" && break
  sleep 0.3
done
wait_log "impossible to reach" 1 && echo turned
xclock -geometry 60x60+1500+10 &
clock_pid=$!
clock=$(xdotool search --sync --limit 1 --class xclock)
xdotool windowfocus --sync "$clock"
wait_log "left the foreground: paused" 5 && echo unfocused
xdotool windowfocus --sync "$win"
wait_log "back in the foreground" 5 && echo focused
)sh";

bool Has(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowOnXvfbTest, TurnedUprightItTakesTapsAndLosingTheFocusPausesIt) {
  for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "xclock"}) {
    if (!Has(tool)) GTEST_SKIP() << tool << " is missing (scripts/setup.sh installs it)";
  }
  const testing::ScratchFolder folder("xvfb");
  const std::string script = folder.Path("scenario.sh");
  std::ofstream(script) << kScenario;
  const auto run =
      testing::RunProgram("bash " + script + " " + QUILLMOOR_GAME_BINARY + " " + folder.string(),
                          testing::Errors::IntoOut);
  std::ifstream logFile(folder.Path("log.txt"));
  std::stringstream log;
  log << logFile.rdbuf();
  SCOPED_TRACE("the game's log:\n" + log.str());
  if (log.str().find("Cannot open the game window") != std::string::npos) {
    GTEST_SKIP() << "no window on the virtual display here";
  }
  EXPECT_THAT(run.Lines(),
              ::testing::IsSupersetOf({"size 390x844", "turned", "unfocused", "focused"}))
      << run.out;
  EXPECT_THAT(log.str(), Not(HasSubstr("[error]")));
}

}  // namespace
}  // namespace quillmoor
