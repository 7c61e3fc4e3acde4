#include "application.h"

#include "message_boxes.h"
#include "program_info.h"

#include <exception>

namespace splicora
{

SplicoraApplication::SplicoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromUtf8(ApplicationTitle));
}

bool SplicoraApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        ShowStandardError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowStandardError(QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace splicora
