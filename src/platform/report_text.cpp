#include "platform/report_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/escp.h"

namespace vemo::platform {

text_report::text_report(text_report_setup setup) : setup_(setup) {
  if (setup_.page_lines < 1) setup_.page_lines = 1;
}

void text_report::put(std::string_view text) {
  text_.append(text);
  text_.append("\r\n");
}

void text_report::put_all(const lines_fn& f, int page) {
  if (!f) return;
  for (const auto& l : f(page)) put(l);
}

void text_report::open_page() {
  ++page_;
  body_ = 0;
  put_all(heading_, page_);
  if (page_ > 1) put_all(bf_, page_);
}

void text_report::line(std::string_view text) {
  if (finished_) throw std::logic_error("text report already finished");
  if (page_ == 0) {
    open_page();
  } else if (body_ >= setup_.page_lines) {
    put_all(cf_, page_);
    text_ += '\f';
    open_page();
  }
  put(text);
  ++body_;
}

void text_report::line(std::string_view text, std::string_view keys) {
  if (setup_.printer || setup_.width <= 0) {
    line(text);
    return;
  }
  std::string s(text.substr(0, static_cast<size_t>(setup_.width)));
  s.resize(static_cast<size_t>(setup_.width), ' ');
  s.append(keys);
  line(s);
}

void text_report::new_page() {
  if (page_ == 0 || body_ == 0) return;
  text_ += '\f';
  open_page();
}

const std::string& text_report::finish() {
  if (!finished_) {
    if (page_ == 0) open_page();
    if (setup_.printer && setup_.final_form_feed) text_ += '\f';
    finished_ = true;
  }
  return text_;
}

void text_report::save(const std::string& path) {
  finish();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  out.close();
  if (!out) throw std::runtime_error("Cannot write report file " + path);
}

std::vector<std::string> read_report_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("File " + path + " does not exist !");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  if (auto eof = all.find('\x1a'); eof != std::string::npos) all.resize(eof);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string l = all.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::string shown = escp::strip(l);
    std::erase(shown, '\f');
    std::erase(shown, '\r');
    const bool last = end >= all.size() - 1;
    if (last && !l.empty() && l.find_first_not_of('\f') == std::string::npos) break;
    lines.push_back(std::move(shown));
    start = end + 1;
  }
  return lines;
}

}  // namespace vemo::platform
