/*
 * Turns a language code into an English language name, taking the forced code if one is set and
 * otherwise the first locale SDL reports. Either code is cut to its lower-case language part and
 * looked up in a fixed table. Nothing is cached, so a changed override shows at the next call.
 */
#include "platform/device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace quillmoor::platform {
namespace {

// ISO 639-1 codes (and the older codes some systems still report) to English language names.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

std::string& Override() {
  static std::string code;
  return code;
}

// "fr", "FR", "fr_FR", "fr-CA" and "fr_FR.UTF-8" all name French.
std::string LanguagePart(std::string_view code) {
  // For "fr_FR.UTF-8" the first separator is at 2, leaving "fr"; with none, end is npos and substr
  // keeps the whole code.
  const auto end = code.find_first_of("_-.@");
  std::string language(code.substr(0, end));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

// SDL reads LANG and LANGUAGE; "C" and "C.UTF-8" give no locale at all.
std::string FirstSystemLanguageCode() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return {};
  // The list ends with an entry whose language is null, so a null here means an empty list. The
  // text is copied before SDL_free releases it.
  std::string code = locales[0].language != nullptr ? locales[0].language : "";
  SDL_free(locales);
  return code;
}

}  // namespace

std::string Device::SystemLanguage() {
  const std::string code = Override().empty() ? FirstSystemLanguageCode() : Override();
  if (code.empty()) return "English";
  return LanguageNameForCode(code);
}

void Device::OverrideLanguageCode(const std::string& code) {
  // The code is stored unchecked: an unlisted one makes SystemLanguage return "Unknown", not fall
  // back to the system's language.
  Override() = code;
}

std::string Device::LanguageNameForCode(const std::string& code) {
  const std::string language = LanguagePart(code);
  for (const auto& [known, name] : kLanguages) {
    // The whole part must match, so "fil" gives "Unknown" and is not taken for "fi".
    if (known == language) return std::string(name);
  }
  return "Unknown";
}

std::string Device::PlatformName() {
  return SDL_GetPlatform();
}

}  // namespace quillmoor::platform
