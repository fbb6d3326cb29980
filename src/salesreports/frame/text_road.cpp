/*
 * Builds a report's printed text page by page and saves it under the report folder. The writer
 * owns the page and calls the report's heading at the start and after each break; begin() must
 * come before the first detail(), and finish() last.
 */
#include "salesreports/frame/text_road.h"

#include "base/paths.h"
#include "base/text.h"

namespace vemo::salesreports::frame {

text_codes codes_of(bool screen, bool dc4) {
  text_codes c;
  if (screen) return c;
  // Assigns the base part only; the double size and spacing codes are this struct's own and follow
  // below.
  static_cast<platform::report_codes&>(c) = platform::printer_codes();
  if (dc4) c.douboff = "\x14";
  c.dsize_on = "\x1bw\x01";
  // The length is given because the code ends in a zero byte, which would otherwise end the
  // string.
  c.dsize_off = std::string("\x1bw\x00", 3);
  // Split in two literals because a hex escape would swallow the digit 0 that follows.
  c.eighth = "\x1b"
             "0\x01";
  c.sixth = std::string("\x1b"
                        "2\x00",
                        3);
  return c;
}

std::filesystem::path text_file(const text_road& r, const runtime::context& ctx) {
  if (!r.fixed_name.empty()) return base::report_folder() / r.fixed_name;
  return platform::report_path(r.stem, ctx.company.org_prn);
}

text_writer::text_writer(text_road road, std::function<void(platform::text_report&)> heading,
                         std::function<void(platform::text_report&)> cf,
                         std::function<void(platform::text_report&)> bf)
    : road_(std::move(road)), heading_(std::move(heading)), cf_(std::move(cf)), bf_(std::move(bf)) {}

void text_writer::begin() {
  out_.new_page();
  heading_(out_);
}

void text_writer::detail(std::string_view text) {
  auto with = [this](const std::function<void(platform::text_report&)>& f) {
    // An unset callback is passed on as an empty function, not as a wrapper that would call
    // nothing and throw.
    return f ? std::function<void()>([this, &f] { f(out_); }) : std::function<void()>();
  };
  out_.break_page(road_.paging, with(cf_), [this] {
    out_.new_page();
    heading_(out_);
  }, with(bf_));
  out_.line(text);
  out_.count();
}

std::filesystem::path text_writer::finish(const runtime::context& ctx) {
  out_.close(road_.closing, ctx.year.org_ptr);
  const std::filesystem::path file = text_file(road_, ctx);
  out_.save(file);
  return file;
}

}  // namespace vemo::salesreports::frame
