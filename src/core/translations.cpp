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
    TextId Key;
    const char* English;
    const char* Czech;
    const char* German;
    const char* Spanish;
    const char* Portuguese;
    const char* French;
    const char* Italian;
    const char* Russian;
};

// The languages in LanguageIndex's order.
constexpr const char* Translation::*Languages[] = {
    &Translation::English,    &Translation::Czech,  &Translation::German,  &Translation::Spanish,
    &Translation::Portuguese, &Translation::French, &Translation::Italian, &Translation::Russian,
};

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
     .English = "DVD titles",
     .Czech = "Tituly DVD",
     .German = "DVD-Titel",
     .Spanish = "Títulos del DVD",
     .Portuguese = "Títulos do DVD",
     .French = "Titres du DVD",
     .Italian = "Titoli del DVD",
     .Russian = "Разделы DVD"},
    {.Key = TextId::DvdTitleColumn,
     .English = "Title",
     .Czech = "Titul",
     .German = "Titel",
     .Spanish = "Título",
     .Portuguese = "Título",
     .French = "Titre",
     .Italian = "Titolo",
     .Russian = "Раздел"},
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
    {.Key = TextId::DvdChaptersColumn,
     .English = "Chapters",
     .Czech = "Kapitoly",
     .German = "Kapitel",
     .Spanish = "Capítulos",
     .Portuguese = "Capítulos",
     .French = "Chapitres",
     .Italian = "Capitoli",
     .Russian = "Главы"},
    {.Key = TextId::DvdAnglesColumn,
     .English = "Angles",
     .Czech = "Úhly",
     .German = "Winkel",
     .Spanish = "Ángulos",
     .Portuguese = "Ângulos",
     .French = "Angles",
     .Italian = "Angolazioni",
     .Russian = "Ракурсы"},
    {.Key = TextId::DvdSizeColumn,
     .English = "Size",
     .Czech = "Velikost",
     .German = "Größe",
     .Spanish = "Tamaño",
     .Portuguese = "Tamanho",
     .French = "Taille",
     .Italian = "Dimensione",
     .Russian = "Размер"},
    {.Key = TextId::DvdFilesColumn,
     .English = "Files",
     .Czech = "Soubory",
     .German = "Dateien",
     .Spanish = "Archivos",
     .Portuguese = "Arquivos",
     .French = "Fichiers",
     .Italian = "File",
     .Russian = "Файлы"},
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
    {.Key = TextId::DvdNoteColumn,
     .English = "Note",
     .Czech = "Poznámka",
     .German = "Hinweis",
     .Spanish = "Nota",
     .Portuguese = "Nota",
     .French = "Remarque",
     .Italian = "Nota",
     .Russian = "Примечание"},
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
     .English = "Check the titles to add:",
     .Czech = "Zaškrtněte tituly k přidání:",
     .German = "Hinzuzufügende Titel ankreuzen:",
     .Spanish = "Marque los títulos que desea añadir:",
     .Portuguese = "Marque os títulos a adicionar:",
     .French = "Cochez les titres à ajouter :",
     .Italian = "Seleziona i titoli da aggiungere:",
     .Russian = "Отметьте разделы для добавления:"},
    {.Key = TextId::DvdTitleWord,
     .English = "title",
     .Czech = "titul",
     .German = "Titel",
     .Spanish = "título",
     .Portuguese = "título",
     .French = "titre",
     .Italian = "titolo",
     .Russian = "раздел"},
    {.Key = TextId::DvdTitlesWord,
     .English = "titles",
     .Czech = "tituly",
     .German = "Titel",
     .Spanish = "títulos",
     .Portuguese = "títulos",
     .French = "titres",
     .Italian = "titoli",
     .Russian = "разделы"},
    {.Key = TextId::DvdRepeatedCellNote,
     .English = "plays a %1 piece %2 times",
     .Czech = "přehrává %1 dlouhý úsek %2krát",
     .German = "spielt ein Stück von %1 %2-mal",
     .Spanish = "reproduce un fragmento de %1 %2 veces",
     .Portuguese = "reproduz um trecho de %1 %2 vezes",
     .French = "lit un extrait de %1 %2 fois",
     .Italian = "riproduce un pezzo di %1 per %2 volte",
     .Russian = "воспроизводит фрагмент %1 (повторов: %2)"},
    {.Key = TextId::DvdContinuesNote,
     .English = "continues in %1",
     .Czech = "pokračování: %1",
     .German = "wird fortgesetzt in %1",
     .Spanish = "continúa en: %1",
     .Portuguese = "continua em: %1",
     .French = "suite : %1",
     .Italian = "prosegue in: %1",
     .Russian = "продолжение: %1"},
    {.Key = TextId::DvdAnglesNote,
     .English = "several angles",
     .Czech = "více úhlů",
     .German = "mehrere Winkel",
     .Spanish = "varios ángulos",
     .Portuguese = "vários ângulos",
     .French = "plusieurs angles",
     .Italian = "più angolazioni",
     .Russian = "несколько ракурсов"},
    {.Key = TextId::DvdInterleavedNote,
     .English = "interleaved",
     .Czech = "prokládaný",
     .German = "verschachtelt",
     .Spanish = "entrelazado",
     .Portuguese = "entrelaçado",
     .French = "entrelacé",
     .Italian = "interlacciato",
     .Russian = "с чередованием блоков"},
    {.Key = TextId::DvdDamagedNote,
     .English = "damaged navigation",
     .Czech = "poškozená navigace",
     .German = "Navigation beschädigt",
     .Spanish = "navegación dañada",
     .Portuguese = "navegação danificada",
     .French = "navigation endommagée",
     .Italian = "navigazione danneggiata",
     .Russian = "навигация повреждена"},
    {.Key = TextId::DvdNoVideoNote,
     .English = "no video",
     .Czech = "žádné video",
     .German = "kein Video",
     .Spanish = "sin vídeo",
     .Portuguese = "sem vídeo",
     .French = "aucune vidéo",
     .Italian = "nessun video",
     .Russian = "нет видео"},
    {.Key = TextId::DvdCaseTwinNote,
     .English = "%2 left out: same name as %1",
     .Czech = "%2 vynechán: stejný název jako %1",
     .German = "%2 ausgelassen: gleicher Name wie %1",
     .Spanish = "%2 omitido: mismo nombre que %1",
     .Portuguese = "%2 ignorado: mesmo nome que %1",
     .French = "%2 ignoré : même nom que %1",
     .Italian = "%2 escluso: stesso nome di %1",
     .Russian = "%2 пропущен: то же имя, что у %1"},
    {.Key = TextId::DvdNoNavigationNote,
     .English = "The disc's navigation files could not be read: the title sets are listed by their files.",
     .Czech = "Navigační soubory disku nelze přečíst: sady titulů jsou uvedeny podle svých souborů.",
     .German = "Die Navigationsdateien des Datenträgers konnten nicht gelesen werden: Die Titelsätze sind "
               "nach ihren Dateien aufgeführt.",
     .Spanish = "No se pudieron leer los archivos de navegación del disco: los conjuntos de títulos se "
                "muestran por sus archivos.",
     .Portuguese = "Não foi possível ler os arquivos de navegação do disco: os conjuntos de títulos são "
                   "listados pelos seus arquivos.",
     .French = "Les fichiers de navigation du disque n'ont pas pu être lus : les jeux de titres sont listés "
               "d'après leurs fichiers.",
     .Italian = "Impossibile leggere i file di navigazione del disco: i set di titoli sono elencati in base "
                "ai loro file.",
     .Russian = "Не удалось прочитать навигационные файлы диска: наборы разделов показаны по их файлам."},
    {.Key = TextId::DvdTitlesRefused,
     .English = "These titles cannot be joined byte for byte and were not added; the other checked titles "
                "were added:",
     .Czech =
         "Tyto tituly nelze spojit bajt po bajtu a nebyly přidány; ostatní zaškrtnuté tituly byly přidány:",
     .German = "Diese Titel lassen sich nicht Byte für Byte verbinden und wurden nicht hinzugefügt; die "
               "übrigen angekreuzten Titel wurden hinzugefügt:",
     .Spanish = "Estos títulos no se pueden unir byte a byte y no se añadieron; los demás títulos marcados "
                "sí se añadieron:",
     .Portuguese = "Estes títulos não podem ser unidos byte a byte e não foram adicionados; os demais "
                   "títulos marcados foram adicionados:",
     .French = "Ces titres ne peuvent pas être joints octet par octet et n'ont pas été ajoutés ; les autres "
               "titres cochés l'ont été :",
     .Italian = "Questi titoli non possono essere uniti byte per byte e non sono stati aggiunti; gli altri "
                "titoli selezionati sono stati aggiunti:",
     .Russian = "Эти разделы нельзя соединить побайтно, и они не добавлены; остальные отмеченные разделы "
                "добавлены:"},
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

static_assert(std::size(Translations) == static_cast<std::size_t>(TextId::Count), "one entry for each text");
static_assert(KeysInOrder(Translations), "each entry in its text's place");

// A language left out of an entry would show nothing.
constexpr bool EveryLanguageWritten()
{
    for (const Translation& entry : Translations)
        for (const char* Translation::*language : Languages)
            if (!(entry.*language))
                return false;
    return true;
}
static_assert(EveryLanguageWritten(), "every text in every language");

} // namespace

std::uint8_t LanguageIndex = 0;

int LanguageRowFor(std::uint16_t LangId)
{
    // Only the primary language counts: every regional variant shares its language's texts.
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

const char* Translated(TextId Id)
{
    // LanguageIndex is a plain variable; a value outside the languages falls back to English.
    const int language = LanguageIndex < LanguageCount ? LanguageIndex : 0;
    const int entry = static_cast<int>(Id);
    const Translation& text = Translations[entry >= 0 && entry < static_cast<int>(TextId::Count) ? entry : 0];
    return text.*Languages[language];
}

} // namespace splicora
