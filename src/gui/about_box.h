// The About box: title, version, freeware note, copyright line and two links, built in code.
#pragma once

#include "about_lines.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace splicora
{

class TLinkLabel;

class TFAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFAbout(QWidget* Owner);

public slots:
    void WebClick();
    void EmailClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void fitWidthToTexts();
    void placeLinksAfterCaptions();

    AboutLines FLines;
    QPushButton* FOkButton = nullptr;
};

// Builds a fresh box, shows it modally and destroys it when it closes.
void ShowAbout();

// Test hook: while set, ShowAbout hands the built box to Inspect instead of running it modally.
namespace AboutBoxHook
{
void setInspector(std::function<void(TFAbout&)> Inspect);
void reset();
} // namespace AboutBoxHook

} // namespace splicora
