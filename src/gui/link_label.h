// A label that works as a link: blue, underlined, a pointing hand, and a click signal.
#pragma once

#include <QLabel>
#include <QString>
#include <functional>
#include <string>

namespace splicora
{

class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& Text, QWidget* Parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool FPressed = false;
};

// Hands a link to the desktop through OpenLink; the result is for callers that care.
bool OpenLinkText(const QString& Target);

// Test hook: while set, links go to Opener instead of the desktop.
namespace LinkHook
{
void setOpener(std::function<bool(const std::string&)> Opener);
void reset();
} // namespace LinkHook

} // namespace splicora
