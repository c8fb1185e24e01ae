// quillmoor-tools texts-export, texts-import and texts-check, run as a translator runs them, with
// gettext's own tools reading and rewriting the PO files where they are installed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using testing::ProgramRun;
using testing::ScratchFolder;

// Single quotes keep a path with spaces, such as the folder "po en" below, one argument for the
// shell. The path itself must hold no single quote.
std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// Standard error is merged into the output, so the tests look for reports and error messages alike
// in the field out.
ProgramRun Tool(const std::string& args) {
  return testing::RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " " + args,
                             testing::Errors::IntoOut);
}

ProgramRun Shell(const std::string& command) {
  return testing::RunProgram(command, testing::Errors::IntoOut);
}

// The shell's command -v exits with 0 only when it finds the program, and doesn't run it.
bool Have(const char* program) {
  return Shell(std::string("command -v ") + program).exitCode == 0;
}

std::string Read(const fs::path& file) {
  return platform::Files::ReadAllText(file.string()).value_or("<none>");
}

json ReadJson(const fs::path& file) {
  return json::parse(Read(file), nullptr, false);
}

// Texts a spreadsheet and a PO editor must carry as they are: commas, quotes, line breaks, accents
// and a non-breaking space, a {0} to fill in, a key with English only and one with French only.
constexpr const char* kEnglish = R"({"groups":[
  {"keyGroup":"menu","items":[
    {"key":"_play","value":"Play, then \"win\""},
    {"key":"_lines","value":"One\nTwo\r\nThree"},
    {"key":"_count","value":"{0} coins"},
    {"key":"_english_only","value":"Alone"}]},
  {"keyGroup":"english group","items":[{"key":"_e","value":"E"}]}]})";
constexpr const char* kFrench = R"({"groups":[
  {"keyGroup":"menu","items":[
    {"key":"_play","value":"Jouez, puis « gagnez »\u00a0!"},
    {"key":"_lines","value":"Un\nDeux\r\nTrois"},
    {"key":"_count","value":"{0} pièces"},
    {"key":"_french_only","value":"Seul"}]}]})";

// Gives each test a small pair of language files in texts, with no Levels folder beside them, so
// imports there are free to drop or add keys. Tests that need the keys checked against the game's
// call CopyShipped and work on that copy.
class TextsTools : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.Write("texts/localization_en.json", kEnglish);
    scratch.Write("texts/localization_fr.json", kFrench);
  }
  // The shipped language files with the levels beside them, so that the keys are checked
  // against the game's.
  void CopyShipped(const fs::path& to) {
    fs::create_directories(to);
    for (const char* name : {"localization_en.json", "localization_fr.json"}) {
      fs::copy_file(fs::path(QUILLMOOR_DEFAULT_ASSETS) / name, to / name);
    }
    // Without this folder the tools can't tell which keys the game asks for, and the tests of
    // missing and mistyped keys would have nothing to refuse.
    fs::copy(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels", to / "Levels");
  }
  // The content of both language files of `folder`, equal to `reference`'s.
  void ExpectSameTexts(const fs::path& folder, const fs::path& reference) {
    // Compares parsed JSON, so indentation, escapes and the order of fields in an object don't
    // count. Groups and items are arrays, so their order does count.
    for (const char* name : {"localization_en.json", "localization_fr.json"}) {
      EXPECT_EQ(ReadJson(folder / name), ReadJson(reference / name)) << name;
    }
  }

  // Must stay above texts: members are initialised in the order of their declaration, and the path
  // of texts is built from scratch.
  ScratchFolder scratch{"texts-tools"};
  fs::path texts = scratch / "texts";
};

// Exports a copy of the shipped files and imports the result into the same copy, once for each
// format. An import that lost, changed or reordered a text would make the copy differ from the
// shipped files, which are only read.
TEST_F(TextsTools, TheShippedTextsComeBackUnchangedThroughEveryFormat) {
  const struct {
    const char* route;
    const char* exportArgs;
    const char* importArgs;
  } routes[] = {
      {"csv", "--csv", "--csv"},
      {"po en", "--po en", "--po en"},
      {"po fr", "--po fr", "--po fr"},
  };
  const fs::path shipped = QUILLMOOR_DEFAULT_ASSETS;
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    const fs::path folder = scratch / r.route;
    CopyShipped(folder);
    const fs::path file = scratch / (std::string(r.route) + ".out");
    const ProgramRun exported = Tool(std::string("texts-export ") + r.exportArgs + " " +
                                     Quoted(file) + " " + Quoted(folder));
    // Stops the test here, since an import of a file that was not exported would only add a
    // second, misleading failure.
    ASSERT_EQ(exported.exitCode, 0) << exported.out;
    const ProgramRun imported = Tool(std::string("texts-import ") + r.importArgs + " " +
                                     Quoted(file) + " " + Quoted(folder));
    ASSERT_EQ(imported.exitCode, 0) << imported.out;
    ExpectSameTexts(folder, shipped);
  }
  // The shipped files agree with each other, however many texts the game has by now.
  const std::string checked = Tool("texts-check " + Quoted(shipped)).out;
  // The number before this text is left open, so adding texts to the game doesn't break the test.
  // The leading space and the line break pin the rest, so that 10 problems can't pass for 0.
  EXPECT_NE(checked.find(" keys checked, 0 problems\n"), std::string::npos) << checked;
}

TEST_F(TextsTools, ACsvCarriesCommasQuotesLineBreaksAndAccentsAsItIs) {
  const fs::path csv = scratch / "texts.csv";
  ASSERT_EQ(Tool("texts-export --csv " + Quoted(csv) + " " + Quoted(texts)).exitCode, 0);
  // Pins the exact bytes: a UTF-8 mark, each field in quotes, a quote inside a field doubled, and
  // CRLF after each row. Line breaks within a text stay LF or CRLF as they were. A text one
  // language lacks is an empty field, and _french_only comes after the English keys of its group.
  EXPECT_EQ(Read(csv),
            "\xEF\xBB\xBF\"group\",\"key\",\"en\",\"fr\"\r\n"
            "\"menu\",\"_play\",\"Play, then \"\"win\"\"\",\"Jouez, puis « gagnez »\u00a0!\"\r\n"
            "\"menu\",\"_lines\",\"One\nTwo\r\nThree\",\"Un\nDeux\r\nTrois\"\r\n"
            "\"menu\",\"_count\",\"{0} coins\",\"{0} pièces\"\r\n"
            "\"menu\",\"_english_only\",\"Alone\",\"\"\r\n"
            "\"menu\",\"_french_only\",\"\",\"Seul\"\r\n"
            "\"english group\",\"_e\",\"E\",\"\"\r\n");
  // As a spreadsheet may save it: no mark, fields quoted only where they must be, LF rows.
  const fs::path saved = scratch.Write("saved.csv",
                                       "group,key,en,fr\n"
                                       "menu,_play,\"Play, then \"\"win\"\"\",Jouez\n"
                                       "menu,_spaces,  two spaces  ,\n"
                                       ",,,\n");
  const fs::path back = scratch / "back";
  fs::create_directories(back);
  // The folder is empty, so this import makes both language files from the CSV alone. That they
  // equal the originals shows that an empty field brings in no entry: the French file gets neither
  // _english_only nor the group "english group".
  ASSERT_EQ(Tool("texts-import --csv " + Quoted(csv) + " " + Quoted(back)).exitCode, 0);
  ExpectSameTexts(back, texts);
  const ProgramRun imported = Tool("texts-import --csv " + Quoted(saved) + " " + Quoted(back));
  ASSERT_EQ(imported.exitCode, 0) << imported.out;
  // A CSV stands for the whole of a language: _lines, _count and the group "english group", which
  // the import before had written, are gone because saved.csv has no rows for them. Spaces around
  // an unquoted field are part of the text, and the row of bare commas is skipped.
  EXPECT_EQ(ReadJson(back / "localization_en.json"),
            json::parse(R"({"groups":[{"keyGroup":"menu","items":[
                {"key":"_play","value":"Play, then \"win\""},
                {"key":"_spaces","value":"  two spaces  "}]}]})"));
}

// Checks the PO files against gettext itself, not only against the reader in the tools. Both the
// small texts, with their odd characters, and the shipped ones go through msgfmt, then through two
// programs that lay the file out anew.
TEST_F(TextsTools, PoFilesPassMsgfmtAndReadBackAfterGettextRewritesThem) {
  if (!Have("msgfmt") || !Have("msgcat") || !Have("msgmerge")) {
    GTEST_SKIP() << "gettext's tools are not installed (Debian's gettext); scripts/setup.sh adds "
                    "them";
  }
  for (const fs::path& folder : {texts, fs::path(QUILLMOOR_DEFAULT_ASSETS)}) {
    SCOPED_TRACE(folder);
    const fs::path en = scratch / "en.po", fr = scratch / "fr.po";
    ASSERT_EQ(Tool("texts-export --po en " + Quoted(en) + " " + Quoted(folder)).exitCode, 0);
    ASSERT_EQ(Tool("texts-export --po fr " + Quoted(fr) + " " + Quoted(folder)).exitCode, 0);
    for (const fs::path& po : {en, fr}) {
      const ProgramRun checked = Shell("msgfmt --check -o /dev/null " + Quoted(po));
      EXPECT_EQ(checked.exitCode, 0) << checked.out;
      // msgfmt can warn and still exit with 0, so the output must be empty too.
      EXPECT_EQ(checked.out, "") << "no warning either";
    }
    // Rewrapped by msgcat, and the French merged into the English as a new template.
    const fs::path wrapped = scratch / "wrapped.po", merged = scratch / "merged.po";
    // The narrow width makes msgcat split long strings over several quoted lines, which the import
    // must join again without adding or losing a character.
    ASSERT_EQ(Shell("msgcat --width=20 -o " + Quoted(wrapped) + " " + Quoted(fr)).exitCode, 0);
    // msgmerge takes the file with the translations first and the template second, so the French
    // texts are kept and the entries follow the English file.
    ASSERT_EQ(Shell("msgmerge --quiet --width=30 -o " + Quoted(merged) + " " + Quoted(fr) + " " +
                    Quoted(en))
                  .exitCode,
              0);
    for (const fs::path& po : {wrapped, merged}) {
      const fs::path copy = scratch / ("copy-" + po.stem().string());
      // The outer loop comes here twice with the same two names. Without the removal, copy_file
      // would throw on the second folder, because its target would already exist.
      fs::remove_all(copy);
      fs::create_directories(copy);
      for (const char* name : {"localization_en.json", "localization_fr.json"}) {
        fs::copy_file(folder / name, copy / name);
      }
      const ProgramRun imported = Tool("texts-import --po fr " + Quoted(po) + " " + Quoted(copy));
      ASSERT_EQ(imported.exitCode, 0) << imported.out;
      // The copy started with the same texts, so importing the rewritten file must change nothing
      // in either language.
      ExpectSameTexts(copy, folder);
    }
  }
}

// Each case gives texts-import one bad file and expects a message that names the file and, where
// it can, the row or line. Afterwards the language files must hold their first text to the byte,
// which also lets all cases share one folder. The rest of the test turns to bad folders, for
// exports and texts-check as well.
TEST_F(TextsTools, WhatCannotBeReadWhollyWritesNothingAndSaysWhy) {
  const fs::path broken = scratch / "broken";
  ScratchFolder& files = scratch;
  // Two files that both end in _en.json make the language of the folder ambiguous. They are used
  // after the table of cases.
  files.Write("broken/localization_en.json", kEnglish);
  files.Write("broken/old_en.json", kEnglish);
  const struct {
    const char* name;
    std::string args;  // {csv}, {po}: the files written below; {dir}: the texts' folder
    int exitCode;
    const char* says;
  } cases[] = {
      {"a header of other columns", "--csv header.csv", 1,
       "header.csv: the first row must be the header group,key,en,fr"},
      {"a row without its French", "--csv short.csv", 1,
       "short.csv: row 3: 3 fields; every row has 4: group, key, en, fr"},
      {"a key twice in one group", "--csv twice.csv", 1,
       "twice.csv: row 3: the key _a of the group \"g\" comes a second time (first in row 2)"},
      {"a key twice in two groups", "--csv moved.csv", 1,
       "moved.csv: row 3: the key _a of the group \"h\" comes a second time (first in row 2, "
       "in the group \"g\")"},
      {"a quote left open", "--csv open.csv", 1, "open.csv: row 2: not CSV: "},
      {"a stray quote", "--csv stray.csv", 1, "stray.csv: row 3: not CSV: "},
      {"a spreadsheet's plain CSV, in Windows-1252", "--csv latin1.csv", 1,
       "latin1.csv: row 3: the fr is not UTF-8 text; save the file as \"CSV UTF-8\""},
      {"fields separated by semicolons", "--csv semicolons.csv", 1,
       "semicolons.csv: the fields are separated by \";\": the separator must be a comma"},
      {"an empty key", "--csv nokey.csv", 1, "nokey.csv: row 2: the key is empty"},
      {"a missing file", "--csv missing.csv", 1, "missing.csv: cannot read the file"},
      {"a PO string left open", "--po fr open.po", 1, "open.po:5: end-of-line within string"},
      {"a PO entry without its group and key", "--po fr noctxt.po", 1,
       "noctxt.po: the entry \"Play\" has no msgctxt of group|key"},
      {"a PO file of another language", "--po de twice.csv", 2, "usage: quillmoor-tools"},
      {"a French PO file imported as English", "--po en french.po", 1,
       "french.po: the file holds the language \"fr_FR\" (its header says so), not \"en\""},
      {"a PO file with one key in two groups", "--po fr moved.po", 1,
       "moved.po: the key _play of the group \"other\" comes a second time (first in the "
       "group \"menu\")"},
  };
  // Rows are counted from 1 with the header included, so the first row of texts is row 2. In
  // short.csv the row "g,_b,B" is therefore row 3, with 3 fields. The file missing.csv of the
  // table is left unwritten on purpose.
  files.Write("header.csv", "key,en,fr\n_a,A,B\n");
  files.Write("short.csv", "group,key,en,fr\ng,_a,A,B\ng,_b,B\n");
  files.Write("twice.csv", "group,key,en,fr\ng,_a,A,B\ng,_a,A2,B2\n");
  files.Write("moved.csv", "group,key,en,fr\ng,_a,A,B\nh,_a,A2,B2\n");
  // The quote is never closed, so the field runs to the end of the file; the message names row 2,
  // where it began.
  files.Write("open.csv", "group,key,en,fr\ng,_a,\"A,B\n");
  files.Write("stray.csv", "group,key,en,fr\ng,_a,A,B\ng,_b,B\"s,C\ng,_c,C,D\n");
  // The byte EB followed by an ASCII letter is no valid UTF-8. The row before it is plain ASCII
  // and reads well, so the message must name row 3 and the column fr.
  files.Write("latin1.csv", "group,key,en,fr\ng,_a,Coffee,Cafe\ng,_b,Christmas,\"No\xEBl\"\n");
  files.Write(
      "semicolons.csv",
      "\xEF\xBB\xBF\"group\";\"key\";\"en\";\"fr\"\r\n\"menu\";\"_play\";\"Play\";\"Jouer\"\r\n");
  files.Write("nokey.csv", "group,key,en,fr\ng,,A,B\n");
  // This header names no language, and such a file is accepted for the language on the command
  // line. french.po below needs a header of its own, since its case depends on the Language field.
  const std::string header =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  files.Write("open.po", header + "msgctxt \"menu|_play\nmsgid \"Play\"\nmsgstr \"Jouer\"\n");
  files.Write("noctxt.po", header + "msgid \"Play\"\nmsgstr \"Jouer\"\n");
  files.Write(
      "french.po",
      "msgid \"\"\nmsgstr \"Language: fr_FR\\nContent-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgctxt \"menu|_play\"\nmsgid \"Play\"\nmsgstr \"Jouer\"\n");
  // Each entry is fine by itself and the two differ in msgctxt, so gettext would take both. The
  // refusal comes from the rule that a key stands once in a whole language file, whatever its
  // group.
  files.Write("moved.po", header +
                              "msgctxt \"menu|_play\"\nmsgid \"Play\"\nmsgstr \"Jouer\"\n\n"
                              "msgctxt \"other|_play\"\nmsgid \"Play\"\nmsgstr \"Jouez\"\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string args = c.args;
    // The last word of the arguments is the file name, which becomes a quoted path in the scratch
    // folder; what stands before it stays. For "--po fr open.po" the last space is at 7, so "--po
    // fr " is kept and open.po is replaced. A file name with a space would be split wrongly.
    const auto space = args.rfind(' ');
    args = args.substr(0, space + 1) + Quoted(scratch / args.substr(space + 1));
    const ProgramRun ran = Tool("texts-import " + args + " " + Quoted(texts));
    EXPECT_EQ(ran.exitCode, c.exitCode);
    EXPECT_THAT(ran.out, HasSubstr(c.says));
    EXPECT_EQ(Read(texts / "localization_en.json"), kEnglish);
    EXPECT_EQ(Read(texts / "localization_fr.json"), kFrench);
  }
  // A folder with two English files is neither exported nor imported into.
  const fs::path csv = scratch / "good.csv";
  // A good CSV from the intact folder, so that the import below can fail only because of the
  // folder it is given.
  ASSERT_EQ(Tool("texts-export --csv " + Quoted(csv) + " " + Quoted(texts)).exitCode, 0);
  for (const std::string& command :
       {"texts-export --csv " + Quoted(scratch / "out.csv"),
        "texts-export --po fr " + Quoted(scratch / "out.po"), "texts-import --csv " + Quoted(csv),
        std::string("texts-check")}) {
    SCOPED_TRACE(command);
    const ProgramRun ran = Tool(command + " " + Quoted(broken));
    EXPECT_EQ(ran.exitCode, 1);
    // The message is matched without the file names around it, so either of the two English files
    // may be met first.
    EXPECT_THAT(ran.out, HasSubstr(": a second file of the language \"en\", after "));
    // The import would have made this file from good.csv, so its absence shows that the folder was
    // refused before any writing.
    EXPECT_FALSE(fs::exists(broken / "localization_fr.json"));
  }
  EXPECT_FALSE(fs::exists(scratch / "out.csv"));
  EXPECT_FALSE(fs::exists(scratch / "out.po"));
  // Nor is an export written into a folder that is not there.
  for (const char* format : {"--csv", "--po fr"}) {
    SCOPED_TRACE(format);
    const ProgramRun ran = Tool(std::string("texts-export ") + format + " " +
                                Quoted(scratch / "nowhere" / "out") + " " + Quoted(texts));
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_THAT(ran.out, HasSubstr("out: cannot be written"));
  }
}

// A language for which the imported file has no text at all keeps its file. If another language
// was written the import still succeeds; if none was, it exits with 1.
TEST_F(TextsTools, AnImportNeverEmptiesALanguageFile) {
  const std::string header =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  scratch.Write("no_french.csv", "group,key,en,fr\nmenu,_play,Play,\nmenu,_quit,Quit,\n");
  scratch.Write("no_french.po", header + "msgctxt \"menu|_play\"\nmsgid \"Play\"\nmsgstr \"\"\n");
  scratch.Write("nothing.csv", "group,key,en,fr\nmenu,_play,,\n");

  ProgramRun ran =
      Tool("texts-import --csv " + Quoted(scratch / "no_french.csv") + " " + Quoted(texts));
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_THAT(ran.out, HasSubstr("no text of the language \"fr\": localization_fr.json is left as "
                                 "it was"));
  EXPECT_EQ(Read(texts / "localization_fr.json"), kFrench);
  // English is replaced by the two rows of the CSV, although French was left alone in the same
  // run.
  EXPECT_EQ(ReadJson(texts / "localization_en.json"),
            json::parse(R"({"groups":[{"keyGroup":"menu","items":[
                {"key":"_play","value":"Play"},{"key":"_quit","value":"Quit"}]}]})"));

  for (const char* file : {"no_french.po", "nothing.csv"}) {
    SCOPED_TRACE(file);
    // Read inside the loop, because the import above has already changed the English file and it
    // no longer equals kEnglish.
    const std::string before = Read(texts / "localization_en.json");
    const std::string format = std::string(file).ends_with(".po") ? "--po fr " : "--csv ";
    ran = Tool("texts-import " + format + Quoted(scratch / file) + " " + Quoted(texts));
    EXPECT_EQ(ran.exitCode, 1) << "nothing written";
    EXPECT_THAT(ran.out, HasSubstr("localization_fr.json is left as it was"));
    EXPECT_EQ(Read(texts / "localization_fr.json"), kFrench);
    EXPECT_EQ(Read(texts / "localization_en.json"), before);
  }
}

// Unlike a CSV, a PO file is merged into what is there. Here _play gets its new text, the fuzzy
// _count keeps the old one, and _lines is removed because its msgstr is empty. _french_only stays
// although the PO doesn't mention it, the new group goes to the end, and the obsolete entries
// marked #~ bring in nothing.
TEST_F(TextsTools, APoImportChangesItsLanguageOnlyAndKeepsFuzzyTexts) {
  const std::string header =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  scratch.Write("fr.po", header +
                             "msgctxt \"menu|_play\"\nmsgid \"Play\"\nmsgstr \"Jouer\"\n\n"
                             "#, fuzzy\nmsgctxt \"menu|_count\"\nmsgid \"{0} coins\"\n"
                             "msgstr \"{0} sous\"\n\n"
                             "msgctxt \"menu|_lines\"\nmsgid \"One\"\nmsgstr \"\"\n\n"
                             "msgctxt \"new|_new\"\nmsgid \"New\"\nmsgstr \"Neuf\"\n\n"
                             "#~ msgctxt \"menu|_old\"\n#~ msgid \"Old\"\n#~ msgstr \"Vieux\"\n");
  const ProgramRun ran =
      Tool("texts-import --po fr " + Quoted(scratch / "fr.po") + " " + Quoted(texts));
  ASSERT_EQ(ran.exitCode, 0) << ran.out;
  EXPECT_THAT(ran.out, HasSubstr("1 fuzzy entry keeps the text it had"));
  // Compared as raw text, so the English file must not even be laid out anew.
  EXPECT_EQ(Read(texts / "localization_en.json"), kEnglish);
  EXPECT_EQ(ReadJson(texts / "localization_fr.json"), json::parse(R"({"groups":[
                {"keyGroup":"menu","items":[
                  {"key":"_play","value":"Jouer"},
                  {"key":"_count","value":"{0} pièces"},
                  {"key":"_french_only","value":"Seul"}]},
                {"keyGroup":"new","items":[{"key":"_new","value":"Neuf"}]}]})"));
}

// Checks the whole report, line by line and in order. The key _ok swaps {0} and {1} between the
// languages and is not reported for it: only which placeholders occur matters, since a translation
// may need another word order.
TEST_F(TextsTools, TextsCheckNamesWhatTheLanguagesDisagreeOn) {
  scratch.Write("check/localization_en.json", R"({"groups":[
    {"keyGroup":"menu","items":[
      {"key":"_ok","value":"{0} of {1}\nfound"},
      {"key":"_count","value":"{0} coins"},
      {"key":"_lines","value":"One\nTwo"},
      {"key":"_english_only","value":"Alone"},
      {"key":"_ok","value":"{1} of {0}\nagain"}]},
    {"keyGroup":"other","items":[{"key":"_count","value":"{0} coins"}]}]})");
  scratch.Write("check/localization_fr.json", R"({"groups":[
    {"keyGroup":"menu","items":[
      {"key":"_ok","value":"{1} sur {0}\ntrouvés"},
      {"key":"_count","value":"des pièces {1}"},
      {"key":"_lines","value":"Un Deux"},
      {"key":"_french_only","value":"Seul"}]},
    {"keyGroup":"other","items":[{"key":"_count","value":"{0} pièces"}]}]})");
  const ProgramRun ran = Tool("texts-check " + Quoted(scratch / "check"));
  EXPECT_EQ(ran.exitCode, 1);
  // The six keys are _ok, _count, _lines, _english_only and _french_only of menu, and _count of
  // other; the second _ok adds none. The seven problems are three repeated keys and four
  // differences between the languages. The line about the Levels folder is a remark and isn't
  // counted.
  EXPECT_EQ(ran.Lines(), (std::vector<std::string>{
                             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line in two
                             "localization_en.json: the key _ok is given twice, in the groups "
                             "\"menu\" and \"menu\"; the game stops reading the file there",
                             "localization_en.json: the key _count is given twice, in the groups "
                             "\"menu\" and \"other\"; the game stops reading the file there",
                             "localization_fr.json: the key _count is given twice, in the groups "
                             "\"menu\" and \"other\"; the game stops reading the file there",
                             "menu/_count: the English text has {0}, the French {1}",
                             "menu/_lines: the English text has 1 line breaks, the French 0",
                             "menu/_english_only: no French text",
                             "menu/_french_only: no English text",
                             (scratch / "check").string() +
                                 " holds no Levels folder: the keys are not checked against the "
                                 "game's",
                             "6 keys checked, 7 problems",
                         }));
}

// Takes `key` out of both language files of `folder`; with `into`, puts it back in a new group
// of that name at the end, as a developer who moves a key does, renamed `as` when given.
void MoveKey(const fs::path& folder, const std::string& key, const std::string& into = "",
             const std::string& as = "") {
  for (const char* name : {"localization_en.json", "localization_fr.json"}) {
    json document = ReadJson(folder / name);
    json moved;
    for (json& group : document["groups"]) {
      json& items = group["items"];
      for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)["key"] == key) {
          moved = *it;
          // The erase makes the iterator invalid, so the loop over the items must end here. The
          // outer loop goes on with the next group.
          items.erase(it);
          break;
        }
      }
    }
    // Catches a key that the shipped files no longer hold. The assertion leaves only this
    // function, and the test that called it goes on with a failure recorded.
    ASSERT_FALSE(moved.is_null()) << name << " holds " << key;
    if (!as.empty()) moved["key"] = as;
    // With an empty group name the key is simply dropped, which is how the tests make a key go
    // missing.
    if (!into.empty()) {
      document["groups"].push_back({{"keyGroup", into}, {"items", json::array({moved})}});
    }
    // The file is laid out anew with an indent of two, so tests that call this compare content and
    // not bytes.
    platform::Files::WriteAllText((folder / name).string(), document.dump(2));
  }
}

// Changes the first place only. A text that isn't found is recorded as a failure, since a case
// would otherwise import an unchanged file and fail for a reason hard to see.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Where the folder holds the game's levels, an import keeps every key the game asks for and
// brings in none that nothing asks for; each refusal writes nothing.
TEST_F(TextsTools, AnImportKeepsTheKeysTheGameAsksFor) {
  const fs::path game = scratch / "game";
  // Brings the Levels folder along, which is what turns on the check of the keys.
  CopyShipped(game);
  const fs::path csv = scratch / "texts.csv", po = scratch / "fr.po";
  ASSERT_EQ(Tool("texts-export --csv " + Quoted(csv) + " " + Quoted(game)).exitCode, 0);
  ASSERT_EQ(Tool("texts-export --po fr " + Quoted(po) + " " + Quoted(game)).exitCode, 0);
  const std::string exportedCsv = Read(csv), exportedPo = Read(po);
  const auto confirmRow = exportedCsv.find("\"menu\",\"_menu_confirm\"");
  ASSERT_NE(confirmRow, std::string::npos);
  // Leaves out one row with its line end: all before the row, then all from two characters past
  // the CRLF that closes it. This works because the texts of _menu_confirm hold no CRLF
  // themselves.
  const std::string withoutConfirm = exportedCsv.substr(0, confirmRow) +
                                     exportedCsv.substr(exportedCsv.find("\r\n", confirmRow) + 2);
  const struct {
    const char* name;
    const char* format;
    std::string text;
    const char* says;
  } cases[] = {
      {"a CSV without a row the game needs", "--csv", withoutConfirm,
       "the key _menu_confirm of the group \"menu\" would lose its text in localization_en.json, "
       "and the game asks for it"},
      {"a PO with a mistyped msgctxt", "--po fr",
       Replaced(exportedPo, "\"menu|_menu_confirm\"", "\"menu|_menu_confrim\""),
       "the key _menu_confrim of the group \"menu\" is one the game never asks for: a mistyped "
       "key?"},
      {"a PO whose text the game needs is emptied", "--po fr",
       Replaced(exportedPo, "_menu_confirm\"\nmsgid \"Start over\"\nmsgstr \"Recommencer\"",
                "_menu_confirm\"\nmsgid \"Start over\"\nmsgstr \"\""),
       "the key _menu_confirm of the group \"menu\" would lose its text in localization_fr.json"},
  };
  // Read before the cases run and compared after each, so a refused import must leave both files
  // as they were to the byte.
  const std::string en = Read(game / "localization_en.json"),
                    fr = Read(game / "localization_fr.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes over the same file. Its name has no extension, so the format can come only
    // from the option.
    const fs::path file = scratch.Write("changed", c.text);
    const ProgramRun ran =
        Tool(std::string("texts-import ") + c.format + " " + Quoted(file) + " " + Quoted(game));
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_THAT(ran.out, HasSubstr(c.says));
    EXPECT_THAT(ran.out, HasSubstr("changed: nothing is written"));
    EXPECT_EQ(Read(game / "localization_en.json"), en);
    EXPECT_EQ(Read(game / "localization_fr.json"), fr);
  }
}

// A PO file made before a key moved to another group takes the key's text to its new group:
// written under the old one as well, the key would stand twice and the game stop reading there.
TEST_F(TextsTools, AnOlderPoWritesAMovedKeyOnceInItsNewGroup) {
  const fs::path game = scratch / "game";
  CopyShipped(game);
  const fs::path po = scratch / "fr.po";
  ASSERT_EQ(Tool("texts-export --po fr " + Quoted(po) + " " + Quoted(game)).exitCode, 0);
  // The order matters: the PO was exported while the key stood in menu, and the move comes after
  // it, so the file names a group the key has left.
  MoveKey(game, "_menu_confirm", "confirmations");
  // The new wording shows that the import really took the text from the PO; with the old one, an
  // import that did nothing would look the same.
  scratch.Write("fr.po", Replaced(Read(po), "msgstr \"Recommencer\"", "msgstr \"Tout reprendre\""));
  const ProgramRun ran = Tool("texts-import --po fr " + Quoted(po) + " " + Quoted(game));
  ASSERT_EQ(ran.exitCode, 0) << ran.out;
  EXPECT_THAT(ran.out, HasSubstr("fr.po: 1 key stands in another group now; its text goes there"));
  std::vector<std::string> where;
  const json french = ReadJson(game / "localization_fr.json");
  for (const json& group : french["groups"]) {
    for (const json& item : group["items"]) {
      if (item["key"] == "_menu_confirm") {
        where.push_back(group["keyGroup"].get<std::string>() + ": " +
                        item["value"].get<std::string>());
      }
    }
  }
  // The loops gather every place where the key stands, so a list of one proves both that the text
  // reached the new group and that no copy was written under menu.
  EXPECT_EQ(where, std::vector<std::string>{"confirmations: Tout reprendre"});
  EXPECT_THAT(Tool("texts-check " + Quoted(game)).out, HasSubstr(" keys checked, 0 problems"));
}

TEST_F(TextsTools, TextsCheckNamesKeysTheGameAsksForAndKeysItNeverAsksFor) {
  const fs::path game = scratch / "game";
  CopyShipped(game);
  MoveKey(game, "_menu_confirm");
  MoveKey(game, "_ending_text");  // the ending card's, which the code names
  // One change gives two problems: _menu_cancel is missing and _menu_cancle is a key that nothing
  // asks for.
  MoveKey(game, "_menu_cancel", "typos", "_menu_cancle");
  // Valid JSON, but doors is a number, so the file can't be read as a level. The report must name
  // it and still go on to check the keys.
  scratch.Write("game/Levels/world00_9999.json", "{\"doors\": 3}");
  const ProgramRun ran = Tool("texts-check " + Quoted(game));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_THAT(ran.Lines(),
              ::testing::ElementsAre(
                  ::testing::StartsWith((game / "Levels" / "world00_9999.json").string() +
                                        ": not a level file"),
                  "typos/_menu_cancle: the game never asks for this key",
                  "_ending_text: the game asks for this key; no language has it",
                  "_menu_cancel: the game asks for this key; no language has it",
                  "_menu_confirm: the game asks for this key; no language has it",
                  ::testing::EndsWith(" keys checked, 5 problems")));
}

}  // namespace
}  // namespace quillmoor
