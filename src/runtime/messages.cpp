/*
 * Turns a button set into its ordered choices and checks each message box request before the
 * derived class's show_box sees it. ask goes through box, so a preselected choice outside yes and
 * no throws there too.
 */
#include "runtime/messages.h"

#include <algorithm>
#include <stdexcept>

namespace vemo::runtime {

std::vector<choice> choices(buttons set) {
  switch (set) {
    case buttons::ok:
      return {choice::ok};
    case buttons::ok_cancel:
      return {choice::ok, choice::cancel};
    case buttons::abort_retry_ignore:
      return {choice::abort, choice::retry, choice::ignore};
    case buttons::yes_no_cancel:
      return {choice::yes, choice::no, choice::cancel};
    case buttons::yes_no:
      return {choice::yes, choice::no};
    case buttons::retry_cancel:
      return {choice::retry, choice::cancel};
  }
  // Reached only when the value matches none of the enumerators, such as an integer cast to
  // buttons.
  throw std::invalid_argument("unknown button set");
}

choice messages::box(std::string_view text, std::string_view title, buttons set, icon sign,
                     std::optional<choice> preselected) {
  auto all = choices(set);
  // No set yields an empty list, so front() is valid; yes_no_cancel without a preselection gives
  // yes.
  choice pre = preselected.value_or(all.front());
  if (std::find(all.begin(), all.end(), pre) == all.end())
    throw std::invalid_argument("preselected button is not one of the message box's buttons");
  return show_box(text, title, set, sign, pre);
}

bool messages::ask(std::string_view text, std::string_view title, choice preselected) {
  return box(text, title, buttons::yes_no, icon::question, preselected) == choice::yes;
}

}  // namespace vemo::runtime
