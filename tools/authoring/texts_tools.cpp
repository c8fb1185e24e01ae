// The translators' tools over the side-by-side texts (localization/localization_edit_data.hpp):
//
//   texts-export --csv FILE [DIR]       one CSV of group, key, en, fr that a spreadsheet opens
//   texts-import --csv FILE [DIR]       the CSV back into the language files of DIR
//   texts-export --po LANG FILE [DIR]   a gettext PO file of one language for translation editors
//   texts-import --po LANG FILE [DIR]   the PO file back into that language's file
//   texts-check [DIR]                   keys missing in a language, keys given twice, {0}-style
//                                       and line-break differences between the languages, keys
//                                       the game asks for that no file has and keys it never asks
//
// DIR is the folder of the language files, the game's assets folder when left out. Nothing is
// written when a file cannot be read wholly, and an import never empties a language's file: a
// language whose texts are all empty keeps its file as it was. Where DIR holds the game's
// "Levels" folder, as the assets folder does, the keys are checked against those the game asks
// for (the code's, the character table's and the levels'): an import that would take away the
// text of such a key, or bring in a key nothing asks for (a mistyped one), writes nothing. An
// import never writes a key twice either: the game stops reading a file at a key's second copy.
//
// CSV: RFC 4180 (every field quoted, quotes doubled, CRLF between rows), UTF-8 with a byte-order
// mark so that spreadsheets take it as UTF-8, and the header line "group,key,en,fr". Quoting and
// parsing are libcsv's; a file in another encoding or with another separator is refused. PO:
// msgctxt is the group and the key joined by "|", msgid the English text, msgstr the language's
// text (empty when it has none); read and written with gettext's own libgettextpo, so whatever
// msgmerge, msgcat or an editor rewrote reads back. A PO file whose Language header names
// another language is refused; a key whose group has changed since the file was made takes its
// text to the group it stands in now.

#include <csv.h>
#include <gettext-po.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/utf8.hpp"
#include "level/level_texts.hpp"
#include "localization/localization_edit_data.hpp"
#include "output_file.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

using platform::Files;

constexpr const char* kBom = "\xEF\xBB\xBF";
// The most a CSV or PO file may hold to be read: both languages' texts, each language's file at
// most 16 MiB, quoted and with their keys beside them.
constexpr std::size_t kMaxExchangeBytes = std::size_t{128} << 20;
const std::vector<std::string> kCsvHeader = {"group", "key", "en", "fr"};
constexpr char kContextSeparator = '|';

std::string FolderOf(const std::vector<std::string>& args, std::size_t index) {
  return index < args.size() ? args[index] : Files::AssetsFolder();
}

std::optional<LocalizationEditData> LoadFolder(const std::string& folder) {
  std::string error;
  LocalizationEditData data = LocalizationHelper::LoadLocalizationData(folder, &error);
  if (!error.empty()) {
    std::cout << error << "\n";
    return std::nullopt;
  }
  return data;
}

std::string& TextOf(LocalizationEditKey& record, const std::string& code) {
  return code == "en" ? record.en : record.fr;
}
const std::string& TextOf(const LocalizationEditKey& record, const std::string& code) {
  return code == "en" ? record.en : record.fr;
}

std::size_t TextCount(const LocalizationEditData& data, const std::string& code) {
  std::size_t count = 0;
  for (const auto& group : data.groups) {
    for (const auto& record : group.keys) count += TextOf(record, code).empty() ? 0 : 1;
  }
  return count;
}

// The keys the game whose assets folder is `folder` asks for, when the folder holds its levels.
struct GameKeys {
  bool known = false;  // false: no "Levels" folder, so nothing is checked against the game
  std::set<std::string> keys;
  std::set<std::string> optional;   // asked for, but a language may leave them out (a tip)
  std::vector<std::string> faults;  // level files that could not be read
  bool Asks(const std::string& key) const { return keys.contains(key) || optional.contains(key); }
};

GameKeys KeysOfTheGame(const std::string& folder) {
  GameKeys game;
  const std::filesystem::path levels = std::filesystem::path(folder) / "Levels";
  std::error_code error;
  if (!std::filesystem::is_directory(levels, error)) return game;
  game.known = true;
  game.keys = GameTextKeys(levels.string(), game.faults);
  game.optional = OptionalGameTextKeys(levels.string());
  return game;
}

std::string NotCheckedLine(const std::string& folder) {
  return folder + " holds no Levels folder: the keys are not checked against the game's";
}

// The keys that have a text in `code`, each with its group.
std::map<std::string, std::string> KeysWithText(const LocalizationEditData& data,
                                                const std::string& code) {
  std::map<std::string, std::string> keys;
  for (const auto& group : data.groups) {
    for (const auto& record : group.keys) {
      if (!TextOf(record, code).empty()) keys.emplace(record.key, group.keyGroup);
    }
  }
  return keys;
}

// Whether the languages `codes` of `data` may replace those of `before` in `folder`: no key
// given twice, and, where the game's keys are known, no text taken from a key the game asks for
// and no key brought in that nothing asks for. Says each fault.
bool KeysHold(const std::string& folder, const LocalizationEditData& before,
              const LocalizationEditData& data, const std::vector<std::string>& codes,
              const std::string& source) {
  bool holds = true;
  auto fault = [&holds, &source](const std::string& line) {
    std::cout << source << ": " << line << "\n";
    holds = false;
  };
  for (const std::string& code : codes) {
    std::map<std::string, std::string> groupOf;
    for (const auto& group : data.groups) {
      for (const auto& record : group.keys) {
        if (TextOf(record, code).empty()) continue;
        if (const auto [first, added] = groupOf.emplace(record.key, group.keyGroup); !added) {
          fault("the key " + record.key + " would stand twice in " +
                LocalizationHelper::FileName(code) + ", in the groups \"" + first->second +
                "\" and \"" + group.keyGroup + "\"; the game stops reading a file there");
        }
      }
    }
  }
  const GameKeys game = KeysOfTheGame(folder);
  if (!game.known) {
    std::cout << NotCheckedLine(folder) << "\n";
    return holds;
  }
  for (const std::string& line : game.faults) fault(line + "; the game's keys are not all known");
  for (const std::string& code : codes) {
    if (TextCount(data, code) == 0) continue;  // the file stays as it is
    const auto had = KeysWithText(before, code), has = KeysWithText(data, code);
    for (const auto& [key, group] : had) {
      if (game.keys.contains(key) && !has.contains(key)) {
        fault("the key " + key + " of the group \"" + group + "\" would lose its text in " +
              LocalizationHelper::FileName(code) + ", and the game asks for it");
      }
    }
    for (const auto& [key, group] : has) {
      if (!game.Asks(key) && !had.contains(key)) {
        fault("the key " + key + " of the group \"" + group +
              "\" is one the game never asks for: a mistyped key?");
      }
    }
  }
  return holds;
}

// Writes the languages of `data` that have texts into `folder`, where `before` is what the
// folder holds now; says what it wrote and what it left alone. The exit code: 1 when nothing
// could be written, or the keys do not hold.
int WriteLanguages(const std::string& folder, const LocalizationEditData& before,
                   const LocalizationEditData& data, const std::vector<std::string>& codes,
                   const std::string& source) {
  if (!KeysHold(folder, before, data, codes, source)) {
    std::cout << source << ": nothing is written\n";
    return 1;
  }
  int written = 0;
  for (const std::string& code : codes) {
    const std::string file = LocalizationHelper::FileName(code);
    const std::size_t texts = TextCount(data, code);
    if (texts == 0) {
      std::cout << source << ": no text of the language \"" << code << "\": " << file
                << " is left as it was\n";
    } else {
      std::cout << file << ": " << texts << (texts == 1 ? " text" : " texts") << "\n";
      ++written;
    }
  }
  if (written == 0) return 1;
  if (std::string error; !LocalizationHelper::SaveLocalizationData(folder, data, &error)) {
    std::cout << "a language file of " << folder << " could not be written: " << error << "\n";
    return 1;
  }
  return 0;
}

// --- CSV ---

std::string CsvField(const std::string& text) {
  std::string out(text.size() * 2 + 2, '\0');
  out.resize(csv_write(out.data(), out.size(), text.data(), text.size()));
  return out;
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += CsvField(fields[i]);
  }
  return row + "\r\n";
}

int ExportCsv(const std::string& file, const std::string& folder) {
  const auto data = LoadFolder(folder);
  if (!data) return 1;
  std::string text = kBom + CsvRow(kCsvHeader);
  std::size_t rows = 0;
  for (const auto& group : data->groups) {
    for (const auto& record : group.keys) {
      text += CsvRow({group.keyGroup, record.key, record.en, record.fr});
      ++rows;
    }
  }
  if (text.size() > kMaxExchangeBytes) {  // more than an import reads
    std::cout << file << ": the CSV would take " << text.size() << " bytes, more than an import "
              << "reads (" << Files::BytesText(kMaxExchangeBytes) << "); nothing is written\n";
    return 1;
  }
  if (!Files::WriteAllText(file, text)) {
    std::cout << file << ": cannot be written\n";
    return 1;
  }
  std::cout << file << ": " << rows << " keys\n";
  return 0;
}

struct CsvRows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> current;
};

// Fields keep every space: libcsv would trim the spaces around an unquoted field.
int NoSpace(unsigned char) {
  return 0;
}

std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text,
                                                              std::string& error) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    error = "out of memory";
    return std::nullopt;
  }
  csv_set_space_func(&parser, NoSpace);
  // libcsv grows a field's buffer by its block size, 128 bytes unless told: a field of
  // megabytes would be copied over and over as it grows.
  csv_set_blk_size(&parser, std::size_t{1} << 20);
  CsvRows out;
  auto field = [](void* bytes, std::size_t size, void* state) {
    static_cast<CsvRows*>(state)->current.emplace_back(static_cast<const char*>(bytes), size);
  };
  auto row = [](int, void* state) {
    auto& rows = *static_cast<CsvRows*>(state);
    rows.rows.push_back(std::move(rows.current));
    rows.current.clear();
  };
  std::string_view body = text;
  if (body.starts_with(kBom)) body.remove_prefix(3);
  const bool parsed = csv_parse(&parser, body.data(), body.size(), field, row, &out) == body.size();
  const bool finished = parsed && csv_fini(&parser, field, row, &out) == 0;
  if (!finished) {  // the rows before the faulty one are whole
    error = "row " + std::to_string(out.rows.size() + 1) +
            ": not CSV: " + csv_strerror(csv_error(&parser));
  }
  csv_free(&parser);
  if (!finished) return std::nullopt;
  return std::move(out.rows);
}

// Whether the first line of a CSV holds the header with semicolons between its fields, as a
// spreadsheet set to a language that writes decimal commas saves it.
bool SemicolonHeader(std::string_view text) {
  if (text.starts_with(kBom)) text.remove_prefix(3);
  std::string line(text.substr(0, text.find('\n')));
  std::erase(line, '"');
  std::erase(line, '\r');
  return line == "group;key;en;fr";
}

int ImportCsv(const std::string& file, const std::string& folder) {
  std::string fault;
  const auto text = Files::ReadAllText(file, kMaxExchangeBytes, fault);
  if (!text) {
    std::cout << file << ": cannot read the file (" << fault << ")\n";
    return 1;
  }
  if (SemicolonHeader(*text)) {
    std::cout << file << ": the fields are separated by \";\": the separator must be a comma "
              << "(a spreadsheet saves one as \"CSV UTF-8 (comma delimited)\")\n";
    return 1;
  }
  std::string error;
  const auto rows = ParseCsv(*text, error);
  if (!rows) {
    std::cout << file << ": " << error << "\n";
    return 1;
  }
  if (rows->empty() || (*rows)[0] != kCsvHeader) {
    std::cout << file << ": the first row must be the header group,key,en,fr\n";
    return 1;
  }
  const auto before = LoadFolder(folder);
  if (!before) return 1;  // a folder in a state the game cannot read is left so
  LocalizationEditData data;
  struct Seen {
    std::size_t row;
    std::string group;
  };
  std::map<std::string, Seen> seen;  // by key alone: the game reads a key once, in any group
  for (std::size_t i = 1; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    const std::string where = file + ": row " + std::to_string(i + 1) + ": ";
    for (std::size_t column = 0; column < row.size() && column < kCsvHeader.size(); ++column) {
      if (!platform::Utf8::IsValid(row[column])) {
        std::cout << where << "the " << kCsvHeader[column]
                  << " is not UTF-8 text; save the file as \"CSV UTF-8\"\n";
        return 1;
      }
    }
    if (std::all_of(row.begin(), row.end(), [](const std::string& f) { return f.empty(); })) {
      continue;  // a blank row a spreadsheet left at the end
    }
    if (row.size() != kCsvHeader.size()) {
      std::cout << where << row.size() << " fields; every row has 4: group, key, en, fr\n";
      return 1;
    }
    if (row[1].empty()) {
      std::cout << where << "the key is empty\n";
      return 1;
    }
    if (const auto [at, added] = seen.emplace(row[1], Seen{i + 1, row[0]}); !added) {
      std::cout << where << "the key " << row[1] << " of the group \"" << row[0]
                << "\" comes a second time (first in row " << at->second.row;
      if (at->second.group != row[0]) std::cout << ", in the group \"" << at->second.group << "\"";
      std::cout << ")\n";
      return 1;
    }
    LocalizationEditKey& record = data.GetGroup(row[0]).GetKey(row[1]);
    record.en = row[2];
    record.fr = row[3];
  }
  return WriteLanguages(folder, *before, data, {"en", "fr"}, file);
}

// --- PO ---

// What libgettextpo said while reading or writing. A fatal error during a write jumps back to
// the caller, as the library asks of its handler: the write cannot go on. A read says its only
// fatal line ("found 2 fatal errors") once the whole file is parsed, when the reader has nothing
// left to do but return; there the handler returns too, so that the file read so far is freed.
struct PoErrors {
  std::vector<std::string> lines;
  bool reading = false;
  std::jmp_buf fatal;
  // The library reads and writes copies in a folder of the run's own (PrivateFolder); its
  // messages name the file the copy stands for.
  std::string copy, shownAs;
};
PoErrors* poErrors = nullptr;

void PoError(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t, int,
             const char* text) {
  std::string line;
  if (filename) {
    line = (filename == poErrors->copy ? poErrors->shownAs : std::string(filename)) + ":";
    if (lineno != static_cast<std::size_t>(-1)) line += std::to_string(lineno) + ":";
    line += " ";
  }
  line += text ? text : "";
  while (!line.empty() && line.back() == '\n') line.pop_back();
  if (severity != PO_SEVERITY_WARNING) poErrors->lines.push_back(line);
  if (severity == PO_SEVERITY_FATAL_ERROR && !poErrors->reading) std::longjmp(poErrors->fatal, 1);
}

void PoError2(int severity, po_message_t message1, const char* filename1, std::size_t lineno1,
              std::size_t column1, int multiline1, const char* text1, po_message_t, const char*,
              std::size_t, std::size_t, int, const char* text2) {
  const std::string text = std::string(text1 ? text1 : "") + " " + (text2 ? text2 : "");
  PoError(severity, message1, filename1, lineno1, column1, multiline1, text.c_str());
}

const po_xerror_handler kPoHandler = {PoError, PoError2};

// Frees a PO file with all its messages. libgettextpo frees a message without its msgctxt, but
// frees the one it replaces when a message gets another: so each message gives its up first.
void FreePo(po_file_t file) {
  po_message_iterator_t at = po_message_iterator(file, nullptr);
  for (po_message_t message; (message = po_next_message(at)) != nullptr;) {
    po_message_set_msgctxt(message, nullptr);
  }
  po_message_iterator_free(at);
  po_file_free(file);
}

bool WritePo(po_file_t file, const char* path, PoErrors& errors) {
  poErrors = &errors;
  errors.reading = false;
  if (setjmp(errors.fatal) != 0) return false;
  return po_file_write(file, path, &kPoHandler) != nullptr && errors.lines.empty();
}

// A new folder of this run's own (only its owner may enter it), removed with the object: the
// library reads and writes files by their names, so it is given copies there, where nobody else
// can put a link or a pipe in their place.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "quillmoor-po-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  bool Made() const { return !path_.empty(); }
  std::string File() const { return path_ + "/file.po"; }

 private:
  std::string path_;
};

// Reads a PO file; none when it has errors, which `errors` then holds. The file is read as every
// file is (a regular file, within the cap), and the library parses a copy of what was read.
po_file_t ReadPo(const std::string& path, PoErrors& errors) {
  poErrors = &errors;
  errors.reading = true;
  std::string fault;
  const auto text = Files::ReadAllText(path, kMaxExchangeBytes, fault);
  if (!text) {
    errors.lines.push_back(path + ": cannot read the file (" + fault + ")");
    return nullptr;
  }
  const PrivateFolder folder;
  if (!folder.Made() || !Files::WriteAllText(folder.File(), *text)) {
    errors.lines.push_back(path + ": cannot be copied for reading");
    return nullptr;
  }
  errors.copy = folder.File();
  errors.shownAs = path;
  po_file_t file = po_file_read(errors.copy.c_str(), &kPoHandler);
  if (file && !errors.lines.empty()) {
    FreePo(file);
    return nullptr;
  }
  return file;
}

// The library writes the PO file in a folder of the run's own; what it wrote is then put in its
// place as every file is (a new temporary file renamed over it), so that a failed write leaves
// the file that was there and no link at the place or beside it is written through.
bool WritePoFile(po_file_t file, const std::string& path, PoErrors& errors) {
  const PrivateFolder folder;
  if (!folder.Made()) {
    errors.lines.push_back(std::strerror(errno));
    return false;
  }
  errors.copy = folder.File();
  errors.shownAs = path;
  if (!WritePo(file, errors.copy.c_str(), errors)) return false;
  std::string fault;
  const auto text = Files::ReadAllText(errors.copy, kMaxExchangeBytes, fault);
  if (!text) {
    errors.lines.push_back("the file written is " + fault + ", more than an import reads");
    return false;
  }
  if (!Files::WriteAllText(path, *text)) {
    errors.lines.push_back("the disk refused it");
    return false;
  }
  return true;
}

// The time for a PO header: "2026-12-23 18:30+0000".
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
  return text;
}

bool IsLanguage(const std::string& code) {
  return code == "en" || code == "fr";
}

int ExportPo(const std::string& code, const std::string& file, const std::string& folder) {
  const auto data = LoadFolder(folder);
  if (!data) return 1;
  for (const auto& group : data->groups) {
    if (group.keyGroup.find(kContextSeparator) != std::string::npos) {
      std::cout << "the group \"" << group.keyGroup << "\" holds a \"|\", which a PO file's "
                << "msgctxt keeps for the end of the group's name\n";
      return 1;
    }
  }
  po_file_t po = po_file_create();
  po_message_iterator_t at = po_message_iterator(po, nullptr);
  po_message_t header = po_message_create();
  po_message_set_msgid(header, "");
  const std::string headerText = "Project-Id-Version: Quillmoor\nPO-Revision-Date: " + Now() +
                                 "\nLast-Translator: \nLanguage-Team: \nLanguage: " + code +
                                 "\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
                                 "Content-Transfer-Encoding: 8bit\n";
  po_message_set_msgstr(header, headerText.c_str());
  po_message_insert(at, header);
  std::size_t count = 0;
  for (const auto& group : data->groups) {
    for (const auto& record : group.keys) {
      po_message_t message = po_message_create();
      const std::string context = group.keyGroup + kContextSeparator + record.key;
      po_message_set_msgctxt(message, context.c_str());
      po_message_set_msgid(message, record.en.c_str());
      po_message_set_msgstr(message, TextOf(record, code).c_str());
      po_message_insert(at, message);
      ++count;
    }
  }
  po_message_iterator_free(at);
  PoErrors errors;
  const bool written = WritePoFile(po, file, errors);
  FreePo(po);
  if (!written) {
    std::cout << file << ": cannot be written"
              << (errors.lines.empty() ? "" : ": " + errors.lines.front()) << "\n";
    return 1;
  }
  std::cout << file << ": " << count << " keys\n";
  return 0;
}

// The texts of one language that a PO file gives, by group and key.
struct PoTexts {
  std::vector<std::pair<std::pair<std::string, std::string>, std::string>> texts;
  std::size_t fuzzy = 0;  // entries an editor marked for review: their texts are not taken
};

// The language a PO header's Language field names, in lower case without its country
// ("fr_FR", "fr-CA" and "FR" are all "fr"); empty when the field is missing or blank.
std::string LanguageOf(const std::string& field) {
  std::string code = field.substr(0, field.find_first_of("_-@."));
  std::erase_if(code, [](unsigned char c) { return std::isspace(c) != 0; });
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

// The texts of language `code` in the PO file; none, with `error` saying why, when the file
// cannot be read, is not in UTF-8 or says it holds another language.
std::optional<PoTexts> ReadPoTexts(const std::string& file, const std::string& code,
                                   std::string& error) {
  PoErrors errors;
  po_file_t po = ReadPo(file, errors);
  if (!po) {
    error = errors.lines.empty() ? file + ": cannot read the file" : errors.lines.front();
    if (errors.lines.size() > 1) {
      error += " (and " + std::to_string(errors.lines.size() - 1) + " more)";
    }
    return std::nullopt;
  }
  PoTexts result;
  // Both the header and its field are copies of the caller's to free.
  char* header = const_cast<char*>(po_file_domain_header(po, nullptr));
  char* contentType = header ? po_header_field(header, "Content-Type") : nullptr;
  char* languageField = header ? po_header_field(header, "Language") : nullptr;
  std::free(header);
  std::string type = contentType ? contentType : "";
  std::free(contentType);
  const std::string language = languageField ? languageField : "";
  std::free(languageField);
  std::transform(type.begin(), type.end(), type.begin(), ::tolower);
  if (type.find("charset=utf-8") == std::string::npos) {
    error = file + ": the file is not in UTF-8 (its header's Content-Type says \"" + type + "\")";
    FreePo(po);
    return std::nullopt;
  }
  // A file without the field (a template, or one written by hand) is taken as the language asked.
  if (const std::string named = LanguageOf(language); !named.empty() && named != code) {
    error = file + ": the file holds the language \"" + language +
            "\" (its header says so), not \"" + code + "\"";
    FreePo(po);
    return std::nullopt;
  }
  po_message_iterator_t at = po_message_iterator(po, nullptr);
  for (po_message_t message; (message = po_next_message(at)) != nullptr;) {
    if (po_message_is_obsolete(message)) continue;
    const char* context = po_message_msgctxt(message);
    if (!context && po_message_msgid(message)[0] == '\0') continue;  // the header
    const std::string msgid = po_message_msgid(message);
    const std::string text = context ? context : "";
    const auto bar = text.find(kContextSeparator);
    if (bar == std::string::npos || bar + 1 == text.size()) {
      error = file + ": the entry \"" + msgid + "\" has no msgctxt of group|key";
      break;
    }
    if (po_message_msgid_plural(message)) {
      error = file + ": the entry " + text + " has plural forms, which the game's texts have not";
      break;
    }
    if (po_message_is_fuzzy(message)) {
      ++result.fuzzy;
      continue;
    }
    result.texts.push_back(
        {{text.substr(0, bar), text.substr(bar + 1)}, po_message_msgstr(message)});
  }
  po_message_iterator_free(at);
  FreePo(po);
  if (!error.empty()) return std::nullopt;
  return result;
}

// The group that holds `key` in `data`: `group` when it does, otherwise the first other one
// that does; none when no group holds it.
const LocalizationEditGroup* GroupHolding(const LocalizationEditData& data,
                                          const std::string& group, const std::string& key) {
  const LocalizationEditGroup* found = nullptr;
  for (const auto& each : data.groups) {
    const bool holds = std::any_of(each.keys.begin(), each.keys.end(),
                                   [&key](const LocalizationEditKey& r) { return r.key == key; });
    if (!holds) continue;
    if (each.keyGroup == group) return &each;
    if (!found) found = &each;
  }
  return found;
}

int ImportPo(const std::string& code, const std::string& file, const std::string& folder) {
  std::string error;
  const auto po = ReadPoTexts(file, code, error);
  if (!po) {
    std::cout << error << "\n";
    return 1;
  }
  const auto before = LoadFolder(folder);
  if (!before) return 1;
  auto data = before;
  std::map<std::string, std::string> seen;  // by key alone: the game reads a key once
  bool any = false;
  for (const auto& [where, text] : po->texts) {
    if (const auto [first, added] = seen.emplace(where.second, where.first); !added) {
      std::cout << file << ": the key " << where.second << " of the group \"" << where.first
                << "\" comes a second time";
      if (first->second != where.first)
        std::cout << " (first in the group \"" << first->second << "\")";
      std::cout << "\n";
      return 1;
    }
    any = any || !text.empty();
  }
  if (po->fuzzy > 0) {
    std::cout << file << ": " << po->fuzzy << " fuzzy "
              << (po->fuzzy == 1 ? "entry keeps the text it had"
                                 : "entries keep the texts they had")
              << "\n";
  }
  if (!any) {
    std::cout << file << ": no text of the language \"" << code
              << "\": " << LocalizationHelper::FileName(code) << " is left as it was\n";
    return 1;
  }
  // A key that has moved to another group since the file was made keeps its place: written
  // under the file's group as well, it would stand twice.
  std::size_t moved = 0;
  for (const auto& [where, text] : po->texts) {
    const LocalizationEditGroup* holder = GroupHolding(*before, where.first, where.second);
    const std::string group = holder ? holder->keyGroup : where.first;
    if (group != where.first) ++moved;
    TextOf(data->GetGroup(group).GetKey(where.second), code) = text;
  }
  if (moved > 0) {
    std::cout << file << ": " << moved << (moved == 1 ? " key stands" : " keys stand")
              << " in another group now; " << (moved == 1 ? "its text goes" : "their texts go")
              << " there\n";
  }
  // Only this language's file is written; the other stays as it is.
  for (auto& group : data->groups) {
    for (auto& record : group.keys) TextOf(record, code == "en" ? "fr" : "en").clear();
  }
  return WriteLanguages(folder, *before, *data, {code}, file);
}

// --- check ---

std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  std::multiset<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
    found.insert(it->str());
  }
  return found;
}

std::string Joined(const std::multiset<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
  return text.empty() ? "none" : text;
}

int CheckTexts(const std::string& folder) {
  std::string error;
  const auto files = LocalizationHelper::ReadLanguageFiles(folder, error);
  if (!files) {
    std::cout << error << "\n";
    return 1;
  }
  int problems = 0;
  auto problem = [&problems](const std::string& line) {
    std::cout << line << "\n";
    ++problems;
  };
  for (const auto& [code, data] : *files) {
    std::map<std::string, std::string> groupOf;
    for (const auto& group : data.groups) {
      for (const auto& item : group.items) {
        const auto [first, added] = groupOf.emplace(item.key, group.keyGroup);
        if (!added) {
          problem(LocalizationHelper::FileName(code) + ": the key " + item.key +
                  " is given twice, in the groups \"" + first->second + "\" and \"" +
                  group.keyGroup + "\"; the game stops reading the file there");
        }
      }
    }
  }
  LocalizationEditData data;
  data.Load(*files);
  std::size_t keys = 0;
  for (const auto& group : data.groups) {
    for (const auto& record : group.keys) {
      ++keys;
      const std::string where = group.keyGroup + "/" + record.key + ": ";
      if (record.en.empty() || record.fr.empty()) {
        if (!record.en.empty() || !record.fr.empty()) {
          problem(where + (record.en.empty() ? "no English text" : "no French text"));
        }
        continue;
      }
      const auto en = Placeholders(record.en), fr = Placeholders(record.fr);
      if (en != fr) {
        problem(where + "the English text has " + Joined(en) + ", the French " + Joined(fr));
      }
      const auto enLines = std::count(record.en.begin(), record.en.end(), '\n');
      const auto frLines = std::count(record.fr.begin(), record.fr.end(), '\n');
      if (enLines != frLines) {
        problem(where + "the English text has " + std::to_string(enLines) +
                " line breaks, the French " + std::to_string(frLines));
      }
    }
  }
  const GameKeys game = KeysOfTheGame(folder);
  if (game.known) {
    for (const std::string& line : game.faults) problem(line);
    std::set<std::string> held;
    for (const auto& group : data.groups) {
      for (const auto& record : group.keys) {
        if (record.en.empty() && record.fr.empty()) continue;
        held.insert(record.key);
        if (!game.Asks(record.key)) {
          problem(group.keyGroup + "/" + record.key + ": the game never asks for this key");
        }
      }
    }
    for (const std::string& key : game.keys) {
      if (!held.contains(key)) problem(key + ": the game asks for this key; no language has it");
    }
  } else {
    std::cout << NotCheckedLine(folder) << "\n";
  }
  std::cout << keys << " keys checked, " << problems << (problems == 1 ? " problem" : " problems")
            << "\n";
  return problems > 0 ? 1 : 0;
}

// --- the commands ---

int Usage(const char* usage) {
  std::cerr << "usage: quillmoor-tools " << usage << "\n";
  return 2;
}

constexpr const char* kExportUsage = "texts-export [--force] (--csv FILE | --po en|fr FILE) [DIR]";
constexpr const char* kImportUsage = "texts-import (--csv FILE | --po en|fr FILE) [DIR]";

// An export writes over a file of its own kind (a CSV of the texts, a PO file), never over a file
// of the folder it reads, and over a file of another kind only with --force.
bool ExportMayWrite(const std::string& file, const std::string& folder, bool force, bool csv) {
  OutputRules rules;
  for (const std::string& name : Files::ListFolder(folder)) {
    rules.inputs.push_back((std::filesystem::path(folder) / name).string());
  }
  rules.force = force;
  rules.kind = csv ? "a CSV of the texts" : "a PO file";
  rules.sameKind = [csv](const std::string& text) {
    std::string_view body = text;
    if (body.starts_with(kBom)) body.remove_prefix(3);
    if (csv) return body.starts_with(CsvRow(kCsvHeader)) || body.starts_with("group,key,en,fr");
    return body.starts_with("msgid ") || body.find("\nmsgid ") != std::string_view::npos;
  };
  const std::string problem = OutputProblem(file, rules);
  if (!problem.empty()) std::cout << problem << "\n";
  return problem.empty();
}

int TextsExport(std::vector<std::string> args) {
  const bool force = TakeForce(args);
  if (args.size() >= 2 && args.size() <= 3 && args[0] == "--csv") {
    if (!ExportMayWrite(args[1], FolderOf(args, 2), force, true)) return 1;
    return ExportCsv(args[1], FolderOf(args, 2));
  }
  if (args.size() >= 3 && args.size() <= 4 && args[0] == "--po" && IsLanguage(args[1])) {
    if (!ExportMayWrite(args[2], FolderOf(args, 3), force, false)) return 1;
    return ExportPo(args[1], args[2], FolderOf(args, 3));
  }
  return Usage(kExportUsage);
}

int TextsImport(const std::vector<std::string>& args) {
  if (args.size() >= 2 && args.size() <= 3 && args[0] == "--csv") {
    return ImportCsv(args[1], FolderOf(args, 2));
  }
  if (args.size() >= 3 && args.size() <= 4 && args[0] == "--po" && IsLanguage(args[1])) {
    return ImportPo(args[1], args[2], FolderOf(args, 3));
  }
  return Usage(kImportUsage);
}

int TextsCheck(const std::vector<std::string>& args) {
  if (args.size() > 1) return Usage("texts-check [DIR]");
  return CheckTexts(FolderOf(args, 0));
}

}  // namespace

std::vector<ToolEntry> TextsTools() {
  return {
      {"texts-export", kExportUsage,
       "writes the texts of both languages as one CSV (group, key, en, fr), or one language as a "
       "gettext PO file",
       TextsExport},
      {"texts-import", kImportUsage,
       "writes a CSV or PO file back into the language files; a language without text keeps its "
       "file",
       TextsImport},
      {"texts-check", "texts-check [DIR]",
       "names keys missing in a language, keys given twice, {0} or line-break differences, and "
       "keys the game asks for that no language has or never asks for",
       TextsCheck},
  };
}

}  // namespace quillmoor::tools
