#include "dialog_texts.h"

#include "messages.h"
#include "platform.h"

namespace splicora
{

// Columns: error, information, warning and question captions; About caption, version word,
// freeware line, copyright words, web and mail link captions, OK button.
const char* const DialogTexts[LanguageCount][DialogTextSlots] = {
    // English
    {"Error", "Information", "Warning", "Confirmation", "About", "Version", "This program is freeware",
     "Copyright ©", "Web", "E-mail", "OK"},
    // Czech
    {"Chyba", "Informace", "Varování", "Potvrzení", "O programu", "Verze", "Tento program je freeware",
     "Copyright ©", "Web", "E-mail", "OK"},
    // German
    {"Fehler", "Informationen", "Warnung", "Bestätigung", "Über das Programm", "Version",
     "Dieses Programm ist Freeware", "Copyright ©", "Web", "E-Mail", "OK"},
    // Spanish: no freeware line of its own, the English one stands
    {"Error", "Información", "Advertencia", "Confirmación", "Sobre programa", "Versión",
     "This program is freeware", "Copyright ©", "Web", "E-mail", "OK"},
    // Portuguese: no freeware line of its own, the English one stands
    {"Erro", "Informação", "Aviso", "Confirmação", "Sobre programa", "Versão", "This program is freeware",
     "Copyright ©", "Web", "E-mail", "OK"},
    // French
    {"Erreur", "Information", "Avertissement", "Confirmation", "Sur le programme", "Version",
     "Ce programme est un freeware", "Copyright ©", "Web", "E-mail", "OK"},
    // Italian
    {"Errore", "Informazioni", "Avviso", "Conferma", "Sul programma", "Versione",
     "Questo programma è freeware", "Copyright ©", "Web", "E-mail", "OK"},
    // Russian
    {"Ошибка", "Информация", "Предупреждение", "Подтверждение", "О программе", "Версия",
     "Программа распространяется как freeware", "Copyright ©", "Web", "E-mail", "OK"},
};

std::uint8_t LanguageIndex = 0;
std::string AboutTitle;
std::string AboutPage;

int LanguageRowFor(std::uint16_t LangId)
{
    // Only the primary language counts: every regional variant shares its language's row.
    switch (LangId & 0xFF) {
    case 0x05:
        return 1; // Czech
    case 0x07:
        return 2; // German
    case 0x0A:
        return 3; // Spanish
    case 0x16:
        return 4; // Portuguese
    case 0x0C:
        return 5; // French
    case 0x10:
        return 6; // Italian
    case 0x19:
        return 7; // Russian
    default:
        return -1;
    }
}

void DetectLanguage()
{
    const int row = LanguageRowFor(platform::SystemDefaultLangID());
    if (row >= 0)
        LanguageIndex = static_cast<std::uint8_t>(row);
}

const char* DialogText(DialogSlot Slot)
{
    // LanguageIndex is a plain variable; a row outside the table falls back to English.
    const int row = LanguageIndex < LanguageCount ? LanguageIndex : 0;
    const int column = Slot >= 0 && Slot < DialogTextSlots ? Slot : 0;
    return DialogTexts[row][column];
}

std::string StandardErrorText(const std::string& Message)
{
    // In UTF-8 a non-ASCII last character ends in a byte above 0x7F, so the byte test matches
    // the test on the character's code.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return Message + ".";
    return Message;
}

std::string StandardErrorText(const std::string& Message, const std::string& Path)
{
    const std::string text = StandardErrorText(Message);
    return Path.empty() ? text : TextNamingFile(text, Path);
}

} // namespace splicora
