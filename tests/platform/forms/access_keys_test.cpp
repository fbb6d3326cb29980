// The access keys of every form's layout: on one screen (a window, with the
// page of a page frame shown and the tabs above it) no letter marks two
// buttons, and no caption loses an "&" of its text as a mark.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vemo::platform {
namespace {

namespace fs = std::filesystem;

struct widget {
  std::string cls, name, text, title;  // title: the page's caption on its tab
  std::vector<std::unique_ptr<widget>> children;
};

// The widgets of a layout file, as a tree.
std::unique_ptr<widget> read_layout(const fs::path& file) {
  QFile f(QString::fromStdString(file.string()));
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  QXmlStreamReader x(&f);
  std::unique_ptr<widget> root;
  std::vector<widget*> open;
  std::string* want = nullptr;  // the text the next <string> is
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const QStringView tag = x.name();
      const std::string name = x.attributes().value("name").toString().toStdString();
      if (tag == u"widget") {
        auto w = std::make_unique<widget>();
        w->cls = x.attributes().value("class").toString().toStdString();
        w->name = name;
        widget* raw = w.get();
        if (open.empty())
          root = std::move(w);
        else
          open.back()->children.push_back(std::move(w));
        open.push_back(raw);
      } else if (!open.empty() && tag == u"property" && name == "text") {
        want = &open.back()->text;
      } else if (!open.empty() && tag == u"attribute" && name == "title") {
        want = &open.back()->title;
      } else if (tag == u"string" && want) {
        *want = x.readElementText().toStdString();
        want = nullptr;
      } else if (tag == u"property" || tag == u"attribute") {
        want = nullptr;
      }
    } else if (x.isEndElement() && x.name() == u"widget") {
      open.pop_back();
    }
  }
  return root;
}

bool is_button(const std::string& cls) {
  static const std::set<std::string> buttons = {"QPushButton", "QCheckBox", "QRadioButton",
                                                "QToolButton", "vemo::platform::label_button"};
  return buttons.count(cls) > 0;
}
bool is_paged(const std::string& cls) {
  return cls == "QTabWidget" || cls == "QStackedWidget" || cls == "vemo::platform::page_frame";
}

// The character after a caption's mark ("&&" is a shown "&"), or 0 for none; '\1'
// for a mark with nothing to mark (an "&" before a blank or at the end: eaten).
char mark_of(const std::string& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') continue;
    if (i + 1 < t.size() && t[i + 1] == '&') {
      ++i;
      continue;
    }
    if (i + 1 >= t.size() || t[i + 1] == ' ') return '\1';
    return static_cast<char>(std::toupper(static_cast<unsigned char>(t[i + 1])));
  }
  return 0;
}

struct marked {
  char key;
  std::string who, caption;
};

// Buttons that are never usable together (one shown or enabled only where the
// other is not), which may share a letter.
const std::set<std::pair<std::string, std::string>>& alternates() {
  static const std::set<std::pair<std::string, std::string>> pairs = {
      // Document forms: the row buttons work while a bill is typed, the others
      // while one is shown.
      {"gstdnote.ui", "btndelete/btndelrow"},
      {"gstpro.ui", "btninsrow/btnlist"},
      {"gstpur.ui", "btnlist/btnsave"},
      {"gstpur.ui", "btndelete/btndelrow"},
      {"gstpur.ui", "btnfind/btninsrow"},
      {"gstinv.ui", "btndelrow/btnfind"},
      {"gstinv.ui", "btninsrow/btnlist"},
      {"gstcr.ui", "btnfind/btninsrow"},
      {"billing.ui", "btninsrow/btnlist"},
      {"counter.ui", "print/prnsave"},
      {"asset.ui", "save/stock"},
      // Exit while browsing, the other Exit while a row is typed.
      {"bagretn.ui", "cancel/exit"},
      {"stkin.ui", "exit/exit2"},
      // The first page's tab is reached from the other pages; on its own page
      // the key goes to the button.
      {"invoice.ui", "tab billing_page/tds194q"}};
  return pairs;
}

bool alternate(const std::string& file, const std::string& a, const std::string& b) {
  return alternates().count({file, a + "/" + b}) || alternates().count({file, b + "/" + a});
}

// Every screen of `w`: the marks it shows, with those of the screens above it.
void screens(const widget& w, std::vector<marked> above, std::vector<std::vector<marked>>& out,
             std::vector<std::string>& eaten) {
  std::vector<const widget*> pages;
  std::vector<marked> here = std::move(above);
  auto visit = [&](auto& self, const widget& node) -> void {
    for (const auto& c : node.children) {
      if (is_button(c->cls) && !c->text.empty()) {
        const char k = mark_of(c->text);
        if (k == '\1') eaten.push_back(c->name + ": \"" + c->text + "\"");
        if (k > '\1') here.push_back({k, c->name, c->text});
      }
      if (is_paged(c->cls)) {
        for (const auto& p : c->children) {
          const char k = mark_of(p->title);
          if (k == '\1') eaten.push_back(p->name + ": \"" + p->title + "\"");
          if (k > '\1') here.push_back({k, "tab " + p->name, p->title});
          pages.push_back(p.get());
        }
      } else {
        self(self, *c);
      }
    }
  };
  visit(visit, w);
  out.push_back(here);
  for (const widget* p : pages) screens(*p, here, out, eaten);
}

TEST(access_keys, no_letter_marks_two_buttons_of_one_screen_and_no_caption_eats_its_ampersand) {
  int layouts = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(VEMO_SOURCE_DIR) / "src")) {
    if (e.path().extension() != ".ui") continue;
    const std::unique_ptr<widget> root = read_layout(e.path());
    ASSERT_NE(root, nullptr) << e.path();
    ++layouts;
    const std::string file = e.path().filename().string();
    std::vector<std::vector<marked>> all;
    std::vector<std::string> eaten;
    screens(*root, {}, all, eaten);
    for (const std::string& c : eaten)
      ADD_FAILURE() << file << ": an \"&\" shown as a mark, write it \"&&\": " << c;
    std::set<std::string> told;
    for (const auto& screen : all) {
      std::map<char, const marked*> first;
      for (const marked& m : screen) {
        auto [at, fresh] = first.emplace(m.key, &m);
        if (fresh || alternate(file, at->second->who, m.who)) continue;
        const std::string what = std::string(1, m.key) + ": " + at->second->caption + " / " +
                                 m.caption;
        if (told.insert(what).second) ADD_FAILURE() << file << ": the letter " << what;
      }
    }
  }
  EXPECT_GT(layouts, 300) << "every form's layout read";
}

}  // namespace
}  // namespace vemo::platform
