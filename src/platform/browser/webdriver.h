#pragma once
// A web browser driven by automation, for the pages the program fills for the
// user (it never submits them): a visible window, an address, the page's ready
// state, and a field of the page's first form set by name. `webdriver` speaks
// the W3C WebDriver protocol over loopback (http://127.0.0.1 only) to a driver
// program started beforehand (chromedriver); the values set travel as script
// arguments, never inside the script text, and are never logged.
#include <string>
#include <vector>

namespace vemo::platform::browser {

class browser {
 public:
  virtual ~browser() = default;
  // Opens a visible window; throws base::failure when the browser cannot start.
  virtual void open() = 0;
  virtual void navigate(const std::string& url) = 0;
  // document.readyState ("loading", "interactive", "complete"); empty when the
  // window cannot tell (closed, between pages).
  virtual std::string ready_state() = 0;
  // Sets the field `name` of the page's first form; false when the page has no
  // form or the form no such field.
  virtual bool set_field(const std::string& name, const std::string& value) = 0;
};

class webdriver : public browser {
 public:
  // `endpoint`: the driver's address ("http://127.0.0.1:9515"); `args`: the
  // browser's own arguments (its binary, a profile folder, headless for tests).
  webdriver(std::string endpoint, std::vector<std::string> args = {}, std::string binary = {});
  ~webdriver() override;

  void open() override;
  void navigate(const std::string& url) override;
  std::string ready_state() override;
  bool set_field(const std::string& name, const std::string& value) override;

  const std::string& session() const { return session_; }

 private:
  std::string endpoint_, binary_, session_;
  std::vector<std::string> args_;
};

// The script that sets a field of the first form: arguments[0] the name,
// arguments[1] the value; returns true when it was set.
extern const char* const set_field_script;

}  // namespace vemo::platform::browser
