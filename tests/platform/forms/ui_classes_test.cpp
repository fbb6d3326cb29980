// Every form's layout makes a class of its own: the forms of all subsystems
// are linked into one program, where two layouts of one class name would be
// one class, set up by either layout's code.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>
#include <string>

namespace vemo::platform {
namespace {

namespace fs = std::filesystem;

// The <class> of a layout file; empty when it has none.
std::string class_of(const fs::path& file) {
  QFile f(QString::fromStdString(file.string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader x(&f);
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"class")
      return x.readElementText().toStdString();
  return {};
}

TEST(ui_classes, no_two_layouts_make_one_class) {
  std::map<std::string, fs::path> first;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(VEMO_SOURCE_DIR) / "src")) {
    if (e.path().extension() != ".ui") continue;
    const std::string name = class_of(e.path());
    ASSERT_FALSE(name.empty()) << e.path();
    auto [at, fresh] = first.emplace(name, e.path());
    EXPECT_TRUE(fresh) << "Ui::" << name << ": " << at->second << " and " << e.path();
  }
  EXPECT_GT(first.size(), 300u);
}

}  // namespace
}  // namespace vemo::platform
