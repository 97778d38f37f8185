/*
 * Shows the help document in a window with a text browser and three buttons for moving about. Both
 * ways of showing a page first test that the document can be read, so a false result means that
 * page and window are unchanged. The topics come from the document file, the page about using help
 * from the text built in here.
 */
#include "ui/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vocanto {

namespace {
const char* kUsingHelpPage =
    "<h1>Using help</h1>"
    "<p>The help window shows the Vocanto help document. Click a blue link to go to a topic; "
    "<b>Back</b> and <b>Forward</b> go through the topics you have seen, <b>Contents</b> goes "
    "to the table of contents at the top.</p>"
    "<p>The window stays open beside Vocanto while you learn; close it when you no longer "
    "need it. It closes by itself when Vocanto ends.</p>";
}

// The window flag makes this a window of its own despite the parent, which still deletes it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("helpWindow");
  setWindowTitle(QStringLiteral("Vocanto Help"));
  browser_ = new QTextBrowser(this);
  // Links to other places are not handed to the desktop's web browser.
  browser_->setOpenExternalLinks(false);
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(640, 560);
}

bool HelpWindow::open(const QString& document, const QString& anchor) {
  if (!QFileInfo(document).isReadable()) return false;
  QUrl url = QUrl::fromLocalFile(document);
  // An anchor "words" makes the address end in "#words", and the browser scrolls there.
  if (!anchor.isEmpty()) url.setFragment(anchor);
  browser_->setSource(url);
  show();
  raise();
  activateWindow();
  return true;
}

bool HelpWindow::ShowContents(const QString& document) { return open(document, QString()); }

// The document is only tested, not loaded: the page itself is the constant above.
bool HelpWindow::ShowUsingHelp(const QString& document) {
  if (!QFileInfo(document).isReadable()) return false;
  browser_->setHtml(QString::fromLatin1(kUsingHelpPage));
  show();
  raise();
  return true;
}

}  // namespace vocanto
