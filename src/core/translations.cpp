// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include "keyed_table.h"
#include "platform.h"

#include <iterator>

namespace splicora
{

namespace
{

// One text in every language, UTF-8.
struct Translation {
    // Each entry must stand at the index equal to its Key's value, because Translated indexes the
    // table directly with the TextId; the static_asserts after the table enforce this at compile
    // time.
    TextId Key;
    // Each language field points to a UTF-8 string literal. A field left out of an entry's
    // designated initializer becomes a null pointer, which EveryLanguageWritten turns into a
    // compile error.
    const char* English;
    // The fields after English must keep the order of the Languages array. Their positions there,
    // 1 for Czech through 7 for Russian, are the rows that LanguageRowFor returns.
    const char* Czech;
    const char* German;
    const char* Spanish;
    const char* Portuguese;
    const char* French;
    const char* Italian;
    // Russian is the eighth and last language. A ninth language needs a field here, its member
    // pointer in Languages, a larger LanguageCount and a case in LanguageRowFor.
    const char* Russian;
};

// The languages in LanguageIndex's order.
constexpr const char* Translation::*Languages[] = {
    &Translation::English,    &Translation::Czech,  &Translation::German,  &Translation::Spanish,
    &Translation::Portuguese, &Translation::French, &Translation::Italian, &Translation::Russian,
};

// Ties the member-pointer array to LanguageCount in the header. A language added to one but not
// the other fails to compile, instead of Translated reading past the array.
static_assert(std::size(Languages) == LanguageCount);

// In TextId's order.
constexpr Translation Translations[] = {
    // Message box captions.
    {.Key = TextId::ErrorCaption,
     .English = "Error",
     .Czech = "Chyba",
     .German = "Fehler",
     .Spanish = "Error",
     .Portuguese = "Erro",
     .French = "Erreur",
     .Italian = "Errore",
     .Russian = "Ошибка"},
    {.Key = TextId::InformationCaption,
     .English = "Information",
     .Czech = "Informace",
     .German = "Informationen",
     .Spanish = "Información",
     .Portuguese = "Informação",
     .French = "Information",
     .Italian = "Informazioni",
     .Russian = "Информация"},
    {.Key = TextId::WarningCaption,
     .English = "Warning",
     .Czech = "Varování",
     .German = "Warnung",
     .Spanish = "Advertencia",
     .Portuguese = "Aviso",
     .French = "Avertissement",
     .Italian = "Avviso",
     .Russian = "Предупреждение"},
    {.Key = TextId::QuestionCaption,
     .English = "Confirmation",
     .Czech = "Potvrzení",
     .German = "Bestätigung",
     .Spanish = "Confirmación",
     .Portuguese = "Confirmação",
     .French = "Confirmation",
     .Italian = "Conferma",
     .Russian = "Подтверждение"},
    // The About box; its OK button is the DVD window's too.
    {.Key = TextId::AboutCaption,
     .English = "About",
     .Czech = "O programu",
     .German = "Über das Programm",
     .Spanish = "Sobre programa",
     .Portuguese = "Sobre programa",
     .French = "Sur le programme",
     .Italian = "Sul programma",
     .Russian = "О программе"},
    {.Key = TextId::VersionWord,
     .English = "Version",
     .Czech = "Verze",
     .German = "Version",
     .Spanish = "Versión",
     .Portuguese = "Versão",
     .French = "Version",
     .Italian = "Versione",
     .Russian = "Версия"},
    // Spanish and Portuguese have no line of their own: the English one stands.
    {.Key = TextId::FreewareLine,
     .English = "This program is freeware",
     .Czech = "Tento program je freeware",
     .German = "Dieses Programm ist Freeware",
     .Spanish = "This program is freeware",
     .Portuguese = "This program is freeware",
     .French = "Ce programme est un freeware",
     .Italian = "Questo programma è freeware",
     .Russian = "Программа распространяется как freeware"},
    {.Key = TextId::CopyrightWords,
     .English = "Copyright ©",
     .Czech = "Copyright ©",
     .German = "Copyright ©",
     .Spanish = "Copyright ©",
     .Portuguese = "Copyright ©",
     .French = "Copyright ©",
     .Italian = "Copyright ©",
     .Russian = "Copyright ©"},
    {.Key = TextId::WebCaption,
     .English = "Web",
     .Czech = "Web",
     .German = "Web",
     .Spanish = "Web",
     .Portuguese = "Web",
     .French = "Web",
     .Italian = "Web",
     .Russian = "Web"},
    {.Key = TextId::EmailCaption,
     .English = "E-mail",
     .Czech = "E-mail",
     .German = "E-Mail",
     .Spanish = "E-mail",
     .Portuguese = "E-mail",
     .French = "E-mail",
     .Italian = "E-mail",
     .Russian = "E-mail"},
    {.Key = TextId::OkButton,
     .English = "OK",
     .Czech = "OK",
     .German = "OK",
     .Spanish = "OK",
     .Portuguese = "OK",
     .French = "OK",
     .Italian = "OK",
     .Russian = "OK"},
    // The "Add DVD" window.
    {.Key = TextId::DvdWindowCaption,
     .English = "DVD title sets",
     .Czech = "Sady titulů DVD",
     .German = "DVD-Titelsätze",
     .Spanish = "Conjuntos de títulos del DVD",
     .Portuguese = "Conjuntos de títulos do DVD",
     .French = "Jeux de titres du DVD",
     .Italian = "Set di titoli del DVD",
     .Russian = "Наборы разделов DVD"},
    {.Key = TextId::DvdTitleSetColumn,
     .English = "Set",
     .Czech = "Sada",
     .German = "Satz",
     .Spanish = "Conjunto",
     .Portuguese = "Conjunto",
     .French = "Jeu",
     .Italian = "Set",
     .Russian = "Набор"},
    {.Key = TextId::DvdPlayingTimeColumn,
     .English = "Length",
     .Czech = "Délka",
     .German = "Länge",
     .Spanish = "Duración",
     .Portuguese = "Duração",
     .French = "Durée",
     .Italian = "Durata",
     .Russian = "Длительность"},
    {.Key = TextId::DvdTitlesColumn,
     .English = "Titles",
     .Czech = "Tituly",
     .German = "Titel",
     .Spanish = "Títulos",
     .Portuguese = "Títulos",
     .French = "Titres",
     .Italian = "Titoli",
     .Russian = "Разделы"},
    {.Key = TextId::DvdFilesColumn,
     .English = "Files",
     .Czech = "Soubory",
     .German = "Dateien",
     .Spanish = "Archivos",
     .Portuguese = "Arquivos",
     .French = "Fichiers",
     .Italian = "File",
     .Russian = "Файлы"},
    {.Key = TextId::DvdSizeColumn,
     .English = "Size",
     .Czech = "Velikost",
     .German = "Größe",
     .Spanish = "Tamaño",
     .Portuguese = "Tamanho",
     .French = "Taille",
     .Italian = "Dimensione",
     .Russian = "Размер"},
    {.Key = TextId::DvdResolutionColumn,
     .English = "Resolution",
     .Czech = "Rozlišení",
     .German = "Auflösung",
     .Spanish = "Resolución",
     .Portuguese = "Resolução",
     .French = "Résolution",
     .Italian = "Risoluzione",
     .Russian = "Разрешение"},
    {.Key = TextId::DvdAspectRatioColumn,
     .English = "Aspect ratio",
     .Czech = "Poměr stran",
     .German = "Seitenverhältnis",
     .Spanish = "Relación de aspecto",
     .Portuguese = "Proporção",
     .French = "Format d'image",
     .Italian = "Rapporto d'aspetto",
     .Russian = "Соотношение сторон"},
    {.Key = TextId::DvdFrameRateColumn,
     .English = "Frame rate",
     .Czech = "Snímková frekvence",
     .German = "Bildrate",
     .Spanish = "Velocidad de fotogramas",
     .Portuguese = "Taxa de quadros",
     .French = "Fréquence d'images",
     .Italian = "Frequenza fotogrammi",
     .Russian = "Частота кадров"},
    {.Key = TextId::CancelButton,
     .English = "Cancel",
     .Czech = "Storno",
     .German = "Abbrechen",
     .Spanish = "Cancelar",
     .Portuguese = "Cancelar",
     .French = "Annuler",
     .Italian = "Annulla",
     .Russian = "Отмена"},
    {.Key = TextId::DvdMissingParts,
     .English = "missing",
     .Czech = "chybí",
     .German = "fehlt",
     .Spanish = "falta",
     .Portuguese = "falta",
     .French = "manque",
     .Italian = "manca",
     .Russian = "нет"},
    {.Key = TextId::DvdNotFound,
     .English = "No DVD video was found in this folder:",
     .Czech = "V této složce nebylo nalezeno žádné DVD video:",
     .German = "In diesem Ordner wurde kein DVD-Video gefunden:",
     .Spanish = "No se encontró vídeo DVD en esta carpeta:",
     .Portuguese = "Nenhum vídeo de DVD foi encontrado nesta pasta:",
     .French = "Aucune vidéo DVD trouvée dans ce dossier :",
     .Italian = "Nessun video DVD trovato in questa cartella:",
     .Russian = "В этой папке не найдено DVD-видео:"},
    {.Key = TextId::DvdChooseLine,
     .English = "Check the title sets to add:",
     .Czech = "Zaškrtněte sady titulů k přidání:",
     .German = "Zu hinzufügende Titelsätze ankreuzen:",
     .Spanish = "Marque los conjuntos de títulos que desea añadir:",
     .Portuguese = "Marque os conjuntos de títulos a adicionar:",
     .French = "Cochez les jeux de titres à ajouter :",
     .Italian = "Seleziona i set di titoli da aggiungere:",
     .Russian = "Отметьте наборы разделов для добавления:"},
    // The preview window.
    {.Key = TextId::PreviewCaption,
     .English = "Preview",
     .Czech = "Náhled",
     .German = "Vorschau",
     .Spanish = "Vista previa",
     .Portuguese = "Pré-visualização",
     .French = "Aperçu",
     .Italian = "Anteprima",
     .Russian = "Просмотр"},
    {.Key = TextId::PlayButton,
     .English = "Play",
     .Czech = "Přehrát",
     .German = "Wiedergabe",
     .Spanish = "Reproducir",
     .Portuguese = "Reproduzir",
     .French = "Lecture",
     .Italian = "Riproduci",
     .Russian = "Воспроизвести"},
    {.Key = TextId::PauseButton,
     .English = "Pause",
     .Czech = "Pozastavit",
     .German = "Pause",
     .Spanish = "Pausa",
     .Portuguese = "Pausa",
     .French = "Pause",
     .Italian = "Pausa",
     .Russian = "Пауза"},
    {.Key = TextId::PreviewNotPlayable,
     .English = "This file is not a stream the preview can play",
     .Czech = "Tento soubor není datový proud, který náhled dokáže přehrát",
     .German = "Diese Datei ist kein Datenstrom, den die Vorschau abspielen kann",
     .Spanish = "Este archivo no es un flujo que la vista previa pueda reproducir",
     .Portuguese = "Este arquivo não é um fluxo que a pré-visualização consiga reproduzir",
     .French = "Ce fichier n'est pas un flux que l'aperçu peut lire",
     .Italian = "Questo file non è un flusso che l'anteprima può riprodurre",
     .Russian = "Этот файл не является потоком, который можно просмотреть"},
    {.Key = TextId::PreviewNoVideo,
     .English = "This file holds no video",
     .Czech = "Tento soubor neobsahuje žádné video",
     .German = "Diese Datei enthält kein Video",
     .Spanish = "Este archivo no contiene vídeo",
     .Portuguese = "Este arquivo não contém vídeo",
     .French = "Ce fichier ne contient pas de vidéo",
     .Italian = "Questo file non contiene video",
     .Russian = "В этом файле нет видео"},
    {.Key = TextId::PreviewMissingDecoder,
     .English = "The system lacks a decoder or plug-in needed to play this file",
     .Czech = "V systému chybí dekodér nebo zásuvný modul potřebný k přehrání tohoto souboru",
     .German = "Dem System fehlt ein Decoder oder Plug-in, das zum Abspielen dieser Datei nötig ist",
     .Spanish = "Al sistema le falta un decodificador o complemento necesario para reproducir este archivo",
     .Portuguese = "Falta ao sistema um decodificador ou plug-in necessário para reproduzir este arquivo",
     .French = "Il manque au système un décodeur ou un plug-in nécessaire pour lire ce fichier",
     .Italian = "Nel sistema manca un decoder o un plug-in necessario per riprodurre questo file",
     .Russian = "В системе нет декодера или модуля, нужного для воспроизведения этого файла"},
    {.Key = TextId::PreviewMissing,
     .English = "Missing:",
     .Czech = "Chybí:",
     .German = "Es fehlt:",
     .Spanish = "Falta:",
     .Portuguese = "Falta:",
     .French = "Manquant :",
     .Italian = "Manca:",
     .Russian = "Не хватает:"},
    {.Key = TextId::PreviewFileUnreadable,
     .English = "The file is gone or can no longer be read",
     .Czech = "Soubor zmizel nebo jej již nelze číst",
     .German = "Die Datei ist verschwunden oder nicht mehr lesbar",
     .Spanish = "El archivo ha desaparecido o ya no se puede leer",
     .Portuguese = "O arquivo desapareceu ou já não pode ser lido",
     .French = "Le fichier a disparu ou ne peut plus être lu",
     .Italian = "Il file è scomparso o non è più leggibile",
     .Russian = "Файл исчез или больше не читается"},
    {.Key = TextId::PreviewEndOfFile,
     .English = "End of file",
     .Czech = "Konec souboru",
     .German = "Ende der Datei",
     .Spanish = "Fin del archivo",
     .Portuguese = "Fim do arquivo",
     .French = "Fin du fichier",
     .Italian = "Fine del file",
     .Russian = "Конец файла"},
};

// A TextId added before Count without an entry here, or an entry without its TextId, fails this
// check.
static_assert(std::size(Translations) == static_cast<std::size_t>(TextId::Count), "one entry for each text");
// Together with the size check, this makes Translations[static_cast<int>(Id)] exactly Id's entry,
// which is the direct lookup Translated uses.
static_assert(KeysInOrder(Translations), "each entry in its text's place");

// A language left out of an entry would show nothing.
constexpr bool EveryLanguageWritten()
{
    // Each entry's eight fields are reached through the member pointers in Languages, so this loop
    // checks exactly the languages that Translated can select.
    for (const Translation& entry : Translations)
        for (const char* Translation::*language : Languages)
            if (!(entry.*language))
                return false;
    // No entry has a null language, so every pointer Translated returns is non-null.
    return true;
}
// Evaluated while compiling, so the check costs nothing when the program runs.
static_assert(EveryLanguageWritten(), "every text in every language");

} // namespace

// Indexes Languages directly: 0 is English and 7 is Russian. It is a plain global with no
// synchronization, and it is set by DetectLanguage or by any code that assigns it.
std::uint8_t LanguageIndex = 0;

// Example: 0x0407 and 0x0807, two regional variants of German, both mask to 0x07 and give row 2;
// 0x0416 and 0x0816 both mask to 0x16 and give row 4 (Portuguese).
int LanguageRowFor(std::uint16_t LangId)
{
    // Only the primary language counts: every regional variant shares its language's texts.
    switch (LangId & 0xFF) {
    // Each returned number is the position of that language's field in Languages. Changing one
    // side without the other shows the wrong language.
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
    // English (primary code 0x09) lands here too. It needs no row, because LanguageIndex already
    // starts at 0, English.
    default:
        return -1;
    }
}

// LanguageIndex changes only when the system language has its own translations. For any other
// language it keeps its current value, so a language set before this call stays in force.
void DetectLanguage()
{
    // The platform layer supplies the identifier, which is masked and matched in LanguageRowFor.
    const int row = LanguageRowFor(platform::SystemDefaultLangID());
    // The row is already known to be between 1 and 7, so the narrowing cast cannot lose anything.
    if (row >= 0)
        LanguageIndex = static_cast<std::uint8_t>(row);
}

// Both indexes are clamped before use, so no value read here indexes outside either table.
const char* Translated(TextId Id)
{
    // LanguageIndex is a plain variable; a value outside the languages falls back to English.
    const int language = LanguageIndex < LanguageCount ? LanguageIndex : 0;
    const int entry = static_cast<int>(Id);
    // An Id outside 0 to Count-1, such as TextId::Count itself, falls back to entry 0, the
    // ErrorCaption text, rather than reading past the table.
    const Translation& text = Translations[entry >= 0 && entry < static_cast<int>(TextId::Count) ? entry : 0];
    // The member pointer selects that language's field of the entry. The result is a string
    // literal that lives as long as the program.
    return text.*Languages[language];
}

} // namespace splicora
