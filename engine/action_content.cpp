#include "engine/action_content.h"

namespace wl {
namespace {

bool isspace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

ContentParts splitcontent(std::string_view text) {
  const std::size_t at = text.find(kContentSeparator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + kContentSeparator.size())};
}

LaunchRequest launchrequestfor(std::string_view text) {
  const ContentParts parts = splitcontent(text);
  if (parts.second.empty()) return {std::string(text), {}};
  return {std::string(parts.first), std::string(parts.second)};
}

std::vector<std::string> splitcommandline(std::string_view parameters) {
  std::vector<std::string> words;
  std::string word;
  int quotes = 0;  // consecutive double quotes just read
  bool quoted = false;
  for (const char c : parameters) {
    if (c == '"') {
      if (++quotes == 3) {
        quotes = 0;
        word += '"';
      }
      continue;
    }
    if (quotes == 1) quoted = !quoted;
    quotes = 0;
    if (!quoted && isspace(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string joincommandline(std::span<const std::string> arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    bool needsquotes = false;
    std::string escaped;
    for (const char c : argument) {
      needsquotes = needsquotes || isspace(c);
      escaped += c == '"' ? std::string_view("\"\"\"") : std::string_view(&c, 1);
    }
    line += needsquotes ? '"' + escaped + '"' : escaped;
  }
  return line;
}

std::string unixlinebreaks(std::string_view text) {
  std::string unix;
  unix.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unix.push_back(text[i]);
  }
  return unix;
}

}  // namespace wl
