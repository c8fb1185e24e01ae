// A report made in the real window, on a virtual X display, replays headless to where it was
// made: the window's frames come as its screen and the processor give them, a still menu sleeps
// between them, and the mouse clicks of xdotool are the input. Skipped where Xvfb or xdotool is
// missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

using nlohmann::json;

// Clicks Play, two points of the level, the pause button and Report at the points given (as
// "X Y" pairs), then prints "report PATH" once the game's log names the report it wrote.
const char* const kScenario = R"sh(set -u
game=$1; data=$2; play=$3; first=$4; second=$5; pause=$6; report=$7
game_pid=
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$data/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null' EXIT
for i in $(seq 50); do [ -s "$data/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$data/display")"
env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$game" --data-dir "$data" --size 640x360 --seed 5 >"$data/log.txt" 2>&1 &
game_pid=$!
wait_log() {  # wait_log TEXT SECONDS
  for i in $(seq $(( $2 * 10 ))); do grep -q "$1" "$data/log.txt" && return 0; sleep 0.1; done
  echo "timeout waiting for $1"; return 1
}
wait_log "localisation is loaded" 10 || exit 1
win=$(xdotool search --sync --limit 1 --name Quillmoor)
xdotool windowmove --sync "$win" 0 0
sleep 1.2  # the menu is still by now: the window sleeps
click() { xdotool mousemove --window "$win" $1 $2 click 1; }
click $play
sleep 1.5
click $first
sleep 0.7
click $second
sleep 2
click $pause
sleep 0.6
click $report
wait_log "Report written to" 5 || exit 1
sed -n 's/.*Report written to \(.*\)$/report \1/p' "$data/log.txt" | head -1
)sh";

bool Has(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The middle of the shown button `name` in a dump, as "X Y" in whole pixels.
std::string Middle(const json& dump, const std::string& name) {
  for (const json& entry : dump["layout"]) {
    if (entry["kind"] != "button" || entry["name"] != name) continue;
    const json& box = entry["box"];
    return std::to_string(static_cast<int>(box[0].get<float>() + box[2].get<float>() / 2)) + " " +
           std::to_string(static_cast<int>(box[1].get<float>() + box[3].get<float>() / 2));
  }
  return "";
}

std::vector<json> Dumps(const std::string& out) {
  std::vector<json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
  }
  return dumps;
}

TEST(WindowReportTest, AReportMadeInTheWindowReplaysHeadlessToWhereItWasMade) {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!Has(tool)) GTEST_SKIP() << tool << " is missing (scripts/setup.sh installs it)";
  }
  const testing::ScratchFolder folder("window-report");
  const std::string game = QUILLMOOR_GAME_BINARY;
  // Where the buttons stand on a 640 x 360 screen, from a headless run of the same size.
  const std::string find = folder.Path("find.jsonl");
  std::ofstream(find) << R"({"draw": false})"
                         "\n"
                         R"({"wait": 0.5})"
                         "\n"
                         R"({"dump": true})"
                      << "\n"
                         R"({"press": "Play"})"
                         "\n"
                         R"({"wait": 1})"
                         "\n"
                         R"({"dump": true})"
                      << "\n"
                         R"({"press": "Pause"})"
                         "\n"
                         R"({"dump": true})"
                         "\n";
  const auto found = testing::RunProgram(game + " --headless --size 640x360 --script " + find);
  const auto layouts = Dumps(found.out);
  ASSERT_EQ(layouts.size(), 3u) << found.err;
  const std::string play = Middle(layouts[0], "Play");
  const std::string pause = Middle(layouts[1], "Pause");
  const std::string report = Middle(layouts[2], "Report");
  ASSERT_FALSE(play.empty() || pause.empty() || report.empty());

  const std::string script = folder.Path("scenario.sh");
  std::ofstream(script) << kScenario;
  const auto run =
      testing::RunProgram("bash " + script + " " + game + " " + folder.string() + " '" + play +
                              "' '200 160' '420 250' '" + pause + "' '" + report + "'",
                          testing::Errors::IntoOut);
  std::ifstream logFile(folder.Path("log.txt"));
  std::stringstream log;
  log << logFile.rdbuf();
  SCOPED_TRACE("the game's log:\n" + log.str());
  if (log.str().find("Cannot open the game window") != std::string::npos) {
    GTEST_SKIP() << "no window on the virtual display here";
  }
  std::string path;
  for (const std::string& line : run.Lines()) {
    if (line.rfind("report ", 0) == 0) path = line.substr(7);
  }
  ASSERT_FALSE(path.empty()) << run.out;

  // Alone, in a folder of its own: the expect line it ends with is met, or the run says what
  // differs and exits with 3.
  const auto replay = testing::RunProgram(game + " --headless --script " + path);
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  const auto reached = Dumps(replay.out);
  ASSERT_EQ(reached.size(), 1u);
  EXPECT_EQ(reached[0]["scene"], "Level");
  EXPECT_TRUE(reached[0]["paused"].get<bool>());
}

}  // namespace
}  // namespace quillmoor
