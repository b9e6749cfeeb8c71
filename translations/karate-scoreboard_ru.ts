<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KeepAwake</name>
    <message>
        <source>The display may go dark during a bout: the screensaver cannot be switched off. Switch the screensaver and display sleep off in the system settings.</source>
        <translation>Экран может погаснуть во время поединка: заставку не отключить. Выключите заставку и спящий режим экрана в настройках системы.</translation>
    </message>
    <message>
        <source>The board is shown to the audience</source>
        <translation>Табло показано зрителям</translation>
    </message>
</context>
<context>
    <name>LostScreen</name>
    <message>
        <source>The board is hidden: its display was disconnected. Plug the display in again; the next bout start or score click shows the board.</source>
        <translation>Табло скрыто: его экран отключён. Подключите экран снова — табло появится при следующем начале поединка или отметке.</translation>
    </message>
</context>
<context>
    <name>TF_Admin</name>
    <message>
        <source>%1 — F9, while the clock stands</source>
        <translation>%1 — F9, пока часы стоят</translation>
    </message>
    <message>
        <source>Latest messages:</source>
        <translation>Последние сообщения:</translation>
    </message>
    <message>
        <source>Check the gong</source>
        <translation>Проверить гонг</translation>
    </message>
    <message>
        <source>The gong did not sound: %1</source>
        <translation>Гонг не прозвучал: %1</translation>
    </message>
    <message>
        <source>Main time</source>
        <translation>Осн. время</translation>
    </message>
    <message>
        <source>Extra time 1</source>
        <translation>Время 1 доп.</translation>
    </message>
    <message>
        <source>Extra time 2</source>
        <translation>Время 2 доп.</translation>
    </message>
    <message>
        <source>Extra time 3</source>
        <translation>Время 3 доп.</translation>
    </message>
    <message>
        <source>%1: code «%2» not recognised, %3 kept</source>
        <translation>%1: код «%2» не распознан, оставлено %3</translation>
    </message>
    <message>
        <source>%1 gives %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Duration codes: %1</source>
        <translation>Коды времени: %1</translation>
    </message>
    <message>
        <source>The code «%1» is not recognised: the bout start keeps this round&apos;s previous time.</source>
        <translation>Код «%1» не распознан: при начале поединка у этого раунда останется прежнее время.</translation>
    </message>
    <message>
        <source>Gong check: the gong sounds (%1)</source>
        <translation>Проверка гонга: гонг звучит (%1)</translation>
    </message>
    <message>
        <source>siro: waza-ari 1</source>
        <translation>сиро: вадза-ари 1</translation>
    </message>
    <message>
        <source>siro: waza-ari 2</source>
        <translation>сиро: вадза-ари 2</translation>
    </message>
    <message>
        <source>siro: chui</source>
        <translation>сиро: чуй</translation>
    </message>
    <message>
        <source>siro: genten 1</source>
        <translation>сиро: гэнтэн 1</translation>
    </message>
    <message>
        <source>siro: genten 2</source>
        <translation>сиро: гэнтэн 2</translation>
    </message>
    <message>
        <source>siro: genten 3</source>
        <translation>сиро: гэнтэн 3</translation>
    </message>
    <message>
        <source>aka: waza-ari 1</source>
        <translation>ака: вадза-ари 1</translation>
    </message>
    <message>
        <source>aka: waza-ari 2</source>
        <translation>ака: вадза-ари 2</translation>
    </message>
    <message>
        <source>aka: chui</source>
        <translation>ака: чуй</translation>
    </message>
    <message>
        <source>aka: genten 1</source>
        <translation>ака: гэнтэн 1</translation>
    </message>
    <message>
        <source>aka: genten 2</source>
        <translation>ака: гэнтэн 2</translation>
    </message>
    <message>
        <source>aka: genten 3</source>
        <translation>ака: гэнтэн 3</translation>
    </message>
    <message>
        <source>switch to %1</source>
        <translation>переключение на «%1»</translation>
    </message>
    <message>
        <source>bout start %1 %2</source>
        <translation>начало поединка %1 %2</translation>
    </message>
    <message>
        <source>stop: %1 → %2</source>
        <translation>стоп: %1 → %2</translation>
    </message>
    <message>
        <source>end of %1</source>
        <translation>конец раунда: %1</translation>
    </message>
    <message>
        <source>«%1» ticked</source>
        <translation>отмечено «%1»</translation>
    </message>
    <message>
        <source>«%1» unticked</source>
        <translation>снято «%1»</translation>
    </message>
    <message>
        <source>The clock is running: stop it first to undo or redo</source>
        <translation>Часы идут: сначала остановите их, чтобы отменить или повторить</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Отменено: %1</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Отменять нечего</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Повторено: %1</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Повторять нечего</translation>
    </message>
    <message>
        <source>The clock is running: stop it first to correct the time</source>
        <translation>Часы идут: сначала остановите их, чтобы поправить время</translation>
    </message>
    <message>
        <source>Time not corrected: it stays between %1 and %2</source>
        <translation>Время не поправлено: оно остаётся от %1 до %2</translation>
    </message>
    <message>
        <source>time correction %1 → %2</source>
        <translation>поправка времени %1 → %2</translation>
    </message>
    <message>
        <source>Time corrected: %1 → %2</source>
        <translation>Время поправлено: %1 → %2</translation>
    </message>
    <message>
        <source>Start — F5 or PageDown</source>
        <translation>Пуск — F5 или PageDown</translation>
    </message>
    <message>
        <source>Pause — F6 or PageUp (PageDown while the clock runs)</source>
        <translation>Пауза — F6 или PageUp (PageDown, пока часы идут)</translation>
    </message>
    <message>
        <source>Stop — F7</source>
        <translation>Стоп — F7</translation>
    </message>
    <message>
        <source>Expand the board — F11</source>
        <translation>Развернуть табло — F11</translation>
    </message>
    <message>
        <source>Close the board — F12, in either window</source>
        <translation>Закрыть табло — F12, в любом окне</translation>
    </message>
    <message>
        <source>Undo — F8, redo — Shift+F8, while the clock stands</source>
        <translation>Отменить — F8, повторить — Shift+F8, пока часы стоят</translation>
    </message>
    <message>
        <source>Correct the time while the clock stands: Ctrl+Up / Ctrl+Down one second more / less, Ctrl+Shift+Up / Ctrl+Shift+Down ten seconds, or the mouse wheel over the clock, a second a notch</source>
        <translation>Поправить время, пока часы стоят: Ctrl+↑ / Ctrl+↓ — на секунду больше / меньше, Ctrl+Shift+↑ / Ctrl+Shift+↓ — на десять секунд, колесо мыши над часами — на секунду за щелчок</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>the file %1 holds no MP3 sound. Replace it.</source>
        <translation>в файле %1 нет звука MP3. Замените его.</translation>
    </message>
    <message>
        <source>no sound device. Check the speakers.</source>
        <translation>нет звукового устройства. Проверьте колонки.</translation>
    </message>
    <message>
        <source>the sound file cannot be played: it is damaged or of an unknown kind. Replace it.</source>
        <translation>звуковой файл не воспроизводится: он повреждён или неизвестного вида. Замените его.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>код выхода %1</translation>
    </message>
    <message>
        <source>the file %1 is in none of the folders %2, %3, %4. Put it in one of them.</source>
        <translation>файла %1 нет ни в одной из папок %2, %3, %4. Положите его в одну из них.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>there is no permission to read it</source>
        <translation>нет прав на его чтение</translation>
    </message>
    <message>
        <source>the sound module %1 cannot be loaded (%2). Reinstall the program.</source>
        <translation>звуковой модуль %1 не загружается (%2). Переустановите программу.</translation>
    </message>
    <message>
        <source>the sound module %1 is missing. Reinstall the program.</source>
        <translation>нет звукового модуля %1. Переустановите программу.</translation>
    </message>
    <message>
        <source>the sound system does not answer. Check the sound settings.</source>
        <translation>звуковая система не отвечает. Проверьте настройки звука.</translation>
    </message>
    <message>
        <source>the file %1 cannot be used: %2. Replace it.</source>
        <translation>файл %1 не годится: %2. Замените его.</translation>
    </message>
</context>
</TS>
