#pragma once
// A year folder ABC/2024 copied from a top-level template (every column the
// upgrades add), made once per build, with a session on it.
#include <filesystem>
#include <memory>
#include <string>

#include "base/text.h"
#include "data/schema/installation.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "support/template_cache.h"
#include "table/session.h"

namespace vemo::testing {

inline const std::filesystem::path& template_year() { return top_template(); }

struct setup_year {
  std::filesystem::path program;
  std::filesystem::path year;
  std::unique_ptr<table::session> s;
  runtime::scripted_messages msg;

  explicit setup_year(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    std::filesystem::create_directories(year);
    for (const auto& e : std::filesystem::directory_iterator(template_year() / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    // The installation table stamp of the program folder.
    for (const auto& e : std::filesystem::directory_iterator(template_year()))
      if (e.is_regular_file() && base::upper(e.path().stem().string()) == "STAMP")
        std::filesystem::copy_file(e.path(), program / e.path().filename());
    s = std::make_unique<table::session>(program.string());
    s->set_path("ABC\\2024\\");
  }
  ~setup_year() {
    s->close_all();
    std::error_code ec;
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(program, ec);
  }
};

}  // namespace vemo::testing
