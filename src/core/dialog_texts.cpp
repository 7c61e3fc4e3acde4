// SPDX-License-Identifier: GPL-3.0-or-later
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

// Columns: window caption; title set, playing time, titles, files, size, resolution, aspect ratio and
// frame rate column headers; Cancel; the missing-parts note; the no-DVD box; the line above the list.
const char* const DvdTexts[LanguageCount][DvdTextSlots] = {
    // English
    {"DVD title sets", "Set", "Length", "Titles", "Files", "Size", "Resolution", "Aspect ratio", "Frame rate",
     "Cancel", "missing", "No DVD video was found in this folder:", "Check the title sets to add:"},
    // Czech
    {"Sady titulů DVD", "Sada", "Délka", "Tituly", "Soubory", "Velikost", "Rozlišení", "Poměr stran",
     "Snímková frekvence", "Storno", "chybí",
     "V této složce nebylo nalezeno žádné DVD video:", "Zaškrtněte sady titulů k přidání:"},
    // German
    {"DVD-Titelsätze", "Satz", "Länge", "Titel", "Dateien", "Größe", "Auflösung", "Seitenverhältnis",
     "Bildrate", "Abbrechen", "fehlt",
     "In diesem Ordner wurde kein DVD-Video gefunden:", "Zu hinzufügende Titelsätze ankreuzen:"},
    // Spanish
    {"Conjuntos de títulos del DVD", "Conjunto", "Duración", "Títulos", "Archivos", "Tamaño", "Resolución",
     "Relación de aspecto", "Velocidad de fotogramas", "Cancelar", "falta",
     "No se encontró vídeo DVD en esta carpeta:", "Marque los conjuntos de títulos que desea añadir:"},
    // Portuguese
    {"Conjuntos de títulos do DVD", "Conjunto", "Duração", "Títulos", "Arquivos", "Tamanho", "Resolução",
     "Proporção", "Taxa de quadros", "Cancelar", "falta",
     "Nenhum vídeo de DVD foi encontrado nesta pasta:", "Marque os conjuntos de títulos a adicionar:"},
    // French
    {"Jeux de titres du DVD", "Jeu", "Durée", "Titres", "Fichiers", "Taille", "Résolution", "Format d'image",
     "Fréquence d'images", "Annuler", "manque",
     "Aucune vidéo DVD trouvée dans ce dossier :", "Cochez les jeux de titres à ajouter :"},
    // Italian
    {"Set di titoli del DVD", "Set", "Durata", "Titoli", "File", "Dimensione", "Risoluzione",
     "Rapporto d'aspetto", "Frequenza fotogrammi", "Annulla", "manca",
     "Nessun video DVD trovato in questa cartella:", "Seleziona i set di titoli da aggiungere:"},
    // Russian
    {"Наборы разделов DVD", "Набор", "Длительность", "Разделы", "Файлы", "Размер", "Разрешение",
     "Соотношение сторон", "Частота кадров", "Отмена", "нет",
     "В этой папке не найдено DVD-видео:", "Отметьте наборы разделов для добавления:"},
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

const char* DvdText(DvdTextSlot Slot)
{
    const int row = LanguageIndex < LanguageCount ? LanguageIndex : 0;
    const int column = Slot >= 0 && Slot < DvdTextSlots ? Slot : 0;
    return DvdTexts[row][column];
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
