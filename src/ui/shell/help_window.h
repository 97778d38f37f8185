// The program's own help window, showing the help document of the data directory.
#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace vocanto {

inline constexpr const char* kHelpDocument = "vkhlp.html";

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows the contents of the document, or the page on using help; false when the document
  // cannot be read.
  bool ShowContents(const QString& document);
  bool ShowUsingHelp(const QString& document);
  QTextBrowser* browser() const { return browser_; }

 private:
  bool open(const QString& document, const QString& anchor);
  QTextBrowser* browser_;
};

}  // namespace vocanto
