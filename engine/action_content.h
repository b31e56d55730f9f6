#pragma once
// How an action's content text is laid out: two parts joined by "???" for
// Start application, Login and parameters of the launch kinds; its line
// breaks.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

inline constexpr std::string_view kContentSeparator = "???";

struct ContentParts {
  std::string_view first;   // before the first "???", or the whole text
  std::string_view second;  // after it, or empty
};
ContentParts splitcontent(std::string_view text);

// The launch request of a launch kind: the parameters are the part after the
// first "???"; only when they are not empty is the target the part before it,
// otherwise the whole text (so "app???" keeps its "???").
struct LaunchRequest {
  std::string launchpath;
  std::string launchparams;
};
LaunchRequest launchrequestfor(std::string_view text);

// The text with each Windows line break ("\r\n") made "\n": a terminal
// turns each line break it is given into Enter, and an input method's text
// breaks lines with "\n".
std::string unixlinebreaks(std::string_view text);

// Splits parameters into an argument list as the program starter expects:
// white space separates words, double quotes group words, three double quotes
// in a row stand for one literal quote. Empty words are dropped.
std::vector<std::string> splitcommandline(std::string_view parameters);
// The inverse for display: the arguments joined with spaces, quoted where
// needed, so that splitcommandline gives them back.
std::string joincommandline(std::span<const std::string> arguments);

}  // namespace wl
