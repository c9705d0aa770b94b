// Every text the player reads, written once for every test that checks one. Plain C++, so the
// whole-program tests share it without Qt.
#pragma once

namespace game_texts {

// The race window.
inline constexpr char raceWindowTitle[] = "Form1";
inline constexpr char startLabel[] = "СТАРТ";
inline constexpr char finishLabel[] = "ФИНИШ";

// Its menu bar; the About box takes the caption of the item that opens it as its title.
inline constexpr char fileMenu[] = "Файл";
inline constexpr char aboutItem[] = "О программе";
inline constexpr char exitItem[] = "Выход";
inline constexpr char helpItem[] = "Справка";
inline constexpr const char* aboutBoxTitle = aboutItem;

// The rules window.
inline constexpr char rulesWindowTitle[] = "Form2";
inline constexpr char rulesHeading[] = "Gravlan  ZARI"; // two spaces
inline constexpr char controlsFrame[] = "Управление";
inline constexpr char controlsText[] = "Для управления красным авто, жмите на латинскую \"A\". "
                                       "Для управления синим авто жмите латинскую \"K\"";
inline constexpr char rulesFrame[] = "Правила игры";
inline constexpr char rulesText[] = "Чтобы победить соперника Вам нужно как можно чаще нажимать на свою кнопку";
inline constexpr char returnButton[] = "Возвратиться к игре";

// The one line on stderr of a start that cannot build the race window; the picture's id follows.
inline constexpr char unreadablePictureLine[] = "gravlan-zari: окно гонки не создано: картинка не читается: ";

} // namespace game_texts
