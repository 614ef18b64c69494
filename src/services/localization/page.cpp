/*
 * Holds the sentences that the web page shows outside the canvas, and hands them out as one span.
 * They are not among the topics that `localization()` gathers, so a lookup there does not find
 * them. Each row has its own key, since the English sentence is too long to serve as one; a key is
 * therefore part of the contract with whoever looks it up, while the wording can change freely.
 * Every row here fills all eight languages. A language left out would still compile, and
 * `Translation::in` would return an empty text for it.
 */
#include "services/localization.hpp"

namespace k7 {
namespace {

// Whole sentences, looked up by name: the page shows them in a line of their own over the game, not in the canvas.
// clang-format off
constexpr Translation table[] = {
    {.eng = "This browser keeps no saves for this page (a private window?): your progress lasts until the tab is "
           "closed.",
     .ua = "Цей браузер не зберігає поступ для цієї сторінки (приватне вікно?): він протримається, доки вкладку не "
           "закрито.",
     .de = "Dieser Browser speichert für diese Seite nichts (ein privates Fenster?): Der Fortschritt hält, bis der "
           "Tab geschlossen wird.",
     .fr = "Ce navigateur ne garde rien pour cette page (fenêtre privée ?) : la partie dure jusqu'à la fermeture de "
           "l'onglet.",
     .es = "Este navegador no guarda nada de esta página (¿ventana privada?): el progreso dura hasta cerrar la "
           "pestaña.",
     .it = "Questo browser non salva nulla per questa pagina (finestra privata?): i progressi durano finché la "
           "scheda resta aperta.",
     .bg = "Този браузър не пази нищо за тази страница (частен прозорец?): напредъкът трае, докато разделът е "
           "отворен.",
     .pl = "Ta przeglądarka nie zapisuje niczego dla tej strony (okno prywatne?): postęp trwa, dopóki karta jest "
           "otwarta.",
     .key = "storage refused"},
    {.eng = "Your progress could not be kept in this browser's storage (full or refused); the last save kept stays.",
     .ua = "Поступ не вдалося зберегти в сховищі браузера (повне або заборонене); останнє збереження лишається.",
     .de = "Der Fortschritt passt nicht in den Speicher des Browsers (voll oder verweigert); der letzte Spielstand "
           "bleibt.",
     .fr = "La partie n'a pas pu être gardée dans le stockage du navigateur (plein ou refusé) ; la dernière "
           "sauvegarde reste.",
     .es = "No se pudo guardar el progreso en el almacenamiento del navegador (lleno o denegado); queda la última "
           "partida guardada.",
     .it = "Non è stato possibile salvare nella memoria del browser (piena o negata); resta l'ultimo salvataggio.",
     .bg = "Напредъкът не се побра в хранилището на браузъра (пълно или забранено); последният запис остава.",
     .pl = "Nie udało się zapisać postępu w pamięci przeglądarki (pełna lub zablokowana); ostatni zapis zostaje.",
     .key = "storage full"},
    {.eng = "Kavrel7 is already running in another tab of this browser: play on there, or close it and reload this "
           "page.",
     .ua = "Kavrel7 уже працює в іншій вкладці цього браузера: грайте там або закрийте її й перезавантажте цю "
           "сторінку.",
     .de = "Kavrel7 läuft schon in einem anderen Tab dieses Browsers: Spiel dort weiter, oder schließ ihn und lade "
           "diese Seite neu.",
     .fr = "Kavrel7 tourne déjà dans un autre onglet de ce navigateur : jouez-y, ou fermez-le et rechargez cette "
           "page.",
     .es = "Kavrel7 ya está abierto en otra pestaña de este navegador: sigue allí, o ciérrala y recarga esta página.",
     .it = "Kavrel7 è già aperto in un'altra scheda di questo browser: gioca lì, oppure chiudila e ricarica questa "
           "pagina.",
     .bg = "Kavrel7 вече върви в друг раздел на този браузър: играйте там или го затворете и презаредете страницата.",
     .pl = "Kavrel7 działa już w innej karcie tej przeglądarki: graj tam albo ją zamknij i odśwież tę stronę.",
     .key = "saves taken"},
    {.eng = "A save that could not be read was set aside in this browser's storage, and the game saves on.",
     .ua = "Збереження, яке не вдалося прочитати, відкладено в сховищі браузера, а гра зберігається далі.",
     .de = "Ein unlesbarer Spielstand wurde im Speicher des Browsers beiseitegelegt; das Spiel speichert weiter.",
     .fr = "Une sauvegarde illisible a été mise de côté dans le stockage du navigateur, et le jeu continue de "
           "sauvegarder.",
     .es = "Una partida guardada ilegible se apartó en el almacenamiento del navegador, y el juego sigue guardando.",
     .it = "Un salvataggio illeggibile è stato messo da parte nella memoria del browser, e il gioco continua a "
           "salvare.",
     .bg = "Запис, който не се чете, е оставен настрана в хранилището на браузъра, а играта продължава да записва.",
     .pl = "Zapis, którego nie da się odczytać, odłożono na bok w pamięci przeglądarki, a gra zapisuje dalej.",
     .key = "save set aside"},
    {.eng = "Turn your phone on its side to play",
     .ua = "Поверніть телефон боком, щоб грати",
     .de = "Dreh das Handy quer, um zu spielen",
     .fr = "Tournez le téléphone à l'horizontale pour jouer",
     .es = "Gira el móvil en horizontal para jugar",
     .it = "Gira il telefono in orizzontale per giocare",
     .bg = "Завъртете телефона хоризонтално, за да играете",
     .pl = "Obróć telefon poziomo, aby grać",
     .key = "turn the phone"},
};
// clang-format on

}  // namespace

// The span views a constant table with static storage, so it stays valid for the whole run, and
// its length follows the table: a new row needs no change here. Designated initialisers must keep
// the order in which `Translation` declares its members, with `key` last. Long sentences are split
// into adjacent literals that the compiler joins without adding anything, so the space between two
// words has to stand inside one of the pieces.
std::span<const Translation> pageTexts() {
    return table;
}

}  // namespace k7
