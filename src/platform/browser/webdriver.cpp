#include "platform/browser/webdriver.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "base/failure.h"
#include "platform/http.h"

namespace vemo::platform::browser {

namespace {

using json = nlohmann::json;

// A loopback host and a port of digits, nothing after it but a path ("127.0.0.1:9515@host"
// would name another host).
bool loopback(const std::string& url) {
  for (std::string_view p : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"}) {
    if (url.rfind(p, 0) != 0) continue;
    size_t i = p.size();
    const size_t digits = i;
    while (i < url.size() && url[i] >= '0' && url[i] <= '9') ++i;
    return i > digits && (i == url.size() || url[i] == '/');
  }
  return false;
}

// One command; nullopt-like empty json when the reply is not a WebDriver value.
json command(const std::string& endpoint, const std::string& method, const std::string& path,
             const json& body, std::string* error = nullptr) {
  http_request r;
  r.method = method;
  r.url = endpoint + path;
  r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  if (method == "POST") r.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  r.timeout = std::chrono::seconds(30);
  const http_reply a = send(r);
  json v = json::parse(a.body, nullptr, false);
  if (!a.ok || v.is_discarded() || !v.is_object() || !v.contains("value")) {
    if (error) {
      *error = !v.is_discarded() && v.is_object() && v.contains("value") && v["value"].is_object() &&
                       v["value"].contains("message") && v["value"]["message"].is_string()
                   ? v["value"]["message"].get<std::string>()
                   : a.error.empty() ? "no reply from the browser driver" : a.error;
    }
    return json();
  }
  return v["value"];
}

}  // namespace

const char* const set_field_script =
    "var f = document.forms[0]; if (!f) return false;"
    " var e = f.elements.namedItem(arguments[0]); if (!e) return false;"
    " if (e.length !== undefined && e.tagName === undefined) e = e[0];"
    " e.value = arguments[1];"
    " e.dispatchEvent(new Event('change', {bubbles: true})); return true;";

webdriver::webdriver(std::string endpoint, std::vector<std::string> args, std::string binary)
    : endpoint_(std::move(endpoint)), binary_(std::move(binary)), args_(std::move(args)) {
  if (!loopback(endpoint_))
    throw base::failure("The browser driver must listen on this computer (http://127.0.0.1)");
}

webdriver::~webdriver() = default;  // the window outlives the program's use of it

void webdriver::open() {
  json options = {{"args", args_}};
  if (!binary_.empty()) options["binary"] = binary_;
  const json caps = {{"capabilities",
                      {{"alwaysMatch", {{"browserName", "chrome"}, {"goog:chromeOptions", options}}}}}};
  std::string error;
  const json v = command(endpoint_, "POST", "/session", caps, &error);
  if (!v.is_object() || !v.contains("sessionId") || !v["sessionId"].is_string())
    throw base::failure("The web browser cannot be started: " + error);
  session_ = v["sessionId"].get<std::string>();
}

void webdriver::navigate(const std::string& url) {
  if (session_.empty()) return;
  command(endpoint_, "POST", "/session/" + session_ + "/url", {{"url", url}});
}

std::string webdriver::ready_state() {
  if (session_.empty()) return {};
  const json v = command(endpoint_, "POST", "/session/" + session_ + "/execute/sync",
                         {{"script", "return document.readyState;"}, {"args", json::array()}});
  return v.is_string() ? v.get<std::string>() : std::string();
}

bool webdriver::set_field(const std::string& name, const std::string& value) {
  if (session_.empty()) return false;
  const json v = command(endpoint_, "POST", "/session/" + session_ + "/execute/sync",
                         {{"script", set_field_script}, {"args", {name, value}}});
  return v.is_boolean() && v.get<bool>();
}

}  // namespace vemo::platform::browser
