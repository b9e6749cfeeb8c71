<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>The keys work in the console, on the board and in this window. Esc closes this window; F1 brings it back.</source>
        <translation>Клавиши действуют в окне «Управление», на табло и в этом окне. Esc закрывает справку, F1 открывает её снова.</translation>
    </message>
    <message>
        <source>A kumite bout</source>
        <translation>Поединок кумитэ</translation>
    </message>
    <message>
        <source>Tick &lt;b&gt;КУМИТЭ&lt;/b&gt; in the grey column on the right, «СЛЕДУЮЩИЙ».</source>
        <translation>Отметьте &lt;b&gt;КУМИТЭ&lt;/b&gt; в серой колонке справа, «СЛЕДУЮЩИЙ».</translation>
    </message>
    <message>
        <source>Set the bout&apos;s letter and number, and the surname and region of the white competitor (upper panel) and of the red one (lower panel).</source>
        <translation>Задайте букву и номер поединка, фамилию и регион белого спортсмена (верхняя панель) и красного (нижняя панель).</translation>
    </message>
    <message>
        <source>In the line «Регламент» type the main time and the extra times in minutes: 3, 2, 1,5 or 1 (0 gives an extra time of one minute). A field with any other text gets a red frame.</source>
        <translation>В строке «Регламент» введите основное и дополнительное время в минутах: 3, 2, 1,5 или 1 (0 — дополнительное время в одну минуту). Поле с другим текстом обводится красным.</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Начать следующий поединок&lt;/b&gt;: scores and penalties are cleared and the board shows the bout.</source>
        <translation>Нажмите &lt;b&gt;Начать следующий поединок&lt;/b&gt;: оценки и замечания снимаются, табло показывает поединок.</translation>
    </message>
    <message>
        <source>F5 starts the clock, F6 pauses it, F5 goes on. The last ten seconds are red; at 00:00 the gong sounds and the next round is chosen.</source>
        <translation>F5 запускает часы, F6 ставит их на паузу, F5 продолжает. Последние десять секунд показаны красным; на 00:00 звучит гонг и выбирается следующий раунд.</translation>
    </message>
    <message>
        <source>Tick a box in a competitor&apos;s panel for each score and penalty: its cell lights on the board. Untick it to take it back.</source>
        <translation>За каждую оценку и каждое замечание отметьте квадратик в панели спортсмена: на табло загорится его клетка. Снимите отметку, чтобы отменить.</translation>
    </message>
    <message>
        <source>For an extra time tick its round line once the main time is over, then press F5.</source>
        <translation>Для дополнительного времени, когда основное истекло, отметьте его строку раунда и нажмите F5.</translation>
    </message>
    <message>
        <source>F7 ends a round early. F8 undoes a mistake while the clock stands.</source>
        <translation>F7 досрочно заканчивает раунд. F8 отменяет ошибку, пока часы стоят.</translation>
    </message>
    <message>
        <source>Fill in the next bout while this one runs: it takes effect with the next &lt;b&gt;Начать следующий поединок&lt;/b&gt;.</source>
        <translation>Следующий поединок заполняйте во время текущего: он вступит в силу только по кнопке &lt;b&gt;Начать следующий поединок&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>A kata bout</source>
        <translation>Поединок ката</translation>
    </message>
    <message>
        <source>Tick &lt;b&gt;КАТА&lt;/b&gt;.</source>
        <translation>Отметьте &lt;b&gt;КАТА&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Set the letter and number, both competitors and the name of the kata.</source>
        <translation>Задайте букву и номер, обоих спортсменов и название ката.</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Начать следующий поединок&lt;/b&gt;: the board shows the kata&apos;s name in place of the clock. Scores and penalties work as in kumite.</source>
        <translation>Нажмите &lt;b&gt;Начать следующий поединок&lt;/b&gt;: вместо часов табло покажет название ката. Оценки и замечания — как в кумитэ.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>this help</source>
        <translation>эта справка</translation>
    </message>
    <message>
        <source>closes this help</source>
        <translation>закрывает справку</translation>
    </message>
    <message>
        <source>starts the clock</source>
        <translation>запускает часы</translation>
    </message>
    <message>
        <source>pauses the clock</source>
        <translation>ставит часы на паузу</translation>
    </message>
    <message>
        <source>stops the clock: the round ends early, the next round is chosen</source>
        <translation>останавливает часы: раунд заканчивается досрочно, выбирается следующий</translation>
    </message>
    <message>
        <source>undoes the last change to the current bout: a bout start, a stop, a round&apos;s end, a score or penalty box, an extra-time switch, a clock correction; only while the clock stands</source>
        <translation>отменяет последнее изменение текущего поединка: начало поединка, остановку, конец раунда, оценку или замечание, включение дополнительного времени, поправку часов; только пока часы стоят</translation>
    </message>
    <message>
        <source>redoes what F8 undid</source>
        <translation>возвращает то, что отменила F8</translation>
    </message>
    <message>
        <source>checks the gong: plays it and says in the status line whether it sounds; while the clock stands</source>
        <translation>проверка гонга: гонг звучит, а строка состояния говорит, слышен ли он; пока часы стоят</translation>
    </message>
    <message>
        <source>expands the board over its display</source>
        <translation>разворачивает табло на весь его экран</translation>
    </message>
    <message>
        <source>hides the board</source>
        <translation>скрывает табло</translation>
    </message>
    <message>
        <source>one second more / less on the current round&apos;s clock</source>
        <translation>на секунду больше / меньше на часах текущего раунда</translation>
    </message>
    <message>
        <source>ten seconds more / less</source>
        <translation>на десять секунд больше / меньше</translation>
    </message>
    <message>
        <source>Mouse wheel over the console&apos;s clock</source>
        <translation>Колёсико мыши над часами в окне «Управление»</translation>
    </message>
    <message>
        <source>one second per notch</source>
        <translation>на секунду за каждый щелчок колёсика</translation>
    </message>
    <message>
        <source>a presenter&apos;s clicker: starts a stopped clock, pauses a running one</source>
        <translation>кликер для презентаций: запускает стоящие часы, ставит на паузу идущие</translation>
    </message>
    <message>
        <source>The clock is corrected only while it stands, never with a gong, and each correction is noted in the status line. A key acts once per press: holding it down does not repeat it. A click in the board&apos;s top-left corner hides the board too.</source>
        <translation>Часы поправляются только пока стоят, гонг при этом не звучит, и каждая поправка отмечается в строке состояния. Клавиша срабатывает один раз за нажатие: если её удерживать, она не повторяется. Щелчок в левом верхнем углу табло тоже скрывает табло.</translation>
    </message>
    <message>
        <source>The status line</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>The line at the bottom of the console tells what you should know without stopping the bout. Each message starts with the time it came; hold the mouse over the line to see the last six. A message too long for the line is drawn narrower, or cut with «…»: the tooltip holds it whole.</source>
        <translation>Строка внизу окна «Управление» сообщает то, что нужно знать, не останавливая поединок. Каждое сообщение начинается со времени, когда оно пришло; наведите мышь на строку, чтобы увидеть последние шесть. Сообщение длиннее строки рисуется сжатым или обрезается с «…»: во всплывающей подсказке оно целиком.</translation>
    </message>
    <message>
        <source>«The gong did not sound: …»: the cause follows, and what to do (see «No sound» below).</source>
        <translation>«Гонг не прозвучал: …» — дальше сказано почему и что делать (см. «Нет звука» ниже).</translation>
    </message>
    <message>
        <source>«Gong check: the gong sounds (…)»: F9 found the gong and it started; its file is in the brackets.</source>
        <translation>«Проверка гонга: гонг звучит (…)» — F9 нашла гонг, и он зазвучал; в скобках его файл.</translation>
    </message>
    <message>
        <source>«Extra time 1: code «1.5» not recognised, 02:00 kept»: at the bout start a duration field held no code, and that round kept its previous time.</source>
        <translation>«Время 1 доп.: код «1.5» не распознан, оставлено 02:00» — при начале поединка в поле длительности был не код, и раунд сохранил прежнее время.</translation>
    </message>
    <message>
        <source>«Time corrected: 01:23 → 01:25»: the clock was corrected with Ctrl and the arrows or with the mouse wheel.</source>
        <translation>«Время поправлено: 01:23 → 01:25» — часы поправлены клавишами Ctrl со стрелками или колёсиком мыши.</translation>
    </message>
    <message>
        <source>«The display may go dark during a bout: …»: switch the screensaver and display sleep off in the system settings.</source>
        <translation>«Экран может погаснуть во время поединка: …» — выключите заставку и спящий режим экрана в настройках системы.</translation>
    </message>
    <message>
        <source>«The board is hidden: its display was disconnected. …»: plug the display in again; the next bout start or score click shows the board.</source>
        <translation>«Табло скрыто: его экран отключён. …» — подключите экран снова; табло появится при следующем начале поединка или отметке.</translation>
    </message>
    <message>
        <source>The gong: gong.mp3</source>
        <translation>Гонг: gong.mp3</translation>
    </message>
    <message>
        <source>The program looks for gong.mp3 in these folders, in this order:</source>
        <translation>Программа ищет gong.mp3 в этих папках, по порядку:</translation>
    </message>
    <message>
        <source>the folder the program was started from: %1</source>
        <translation>папка, из которой запущена программа: %1</translation>
    </message>
    <message>
        <source>the program&apos;s folder: %1</source>
        <translation>папка программы: %1</translation>
    </message>
    <message>
        <source>the installed program&apos;s data folder: %1</source>
        <translation>папка данных установленной программы: %1</translation>
    </message>
    <message>
        <source>Now in use: %1. Where none of them holds a usable gong.mp3, the gong check (F9) says so.</source>
        <translation>Сейчас используется: %1. Если ни в одной из папок нет пригодного gong.mp3, об этом скажет проверка гонга (F9).</translation>
    </message>
    <message>
        <source>To use a gong of your own, put your gong.mp3 in the folder the program is started from (started from the menu, that is your home folder; on Windows the program&apos;s folder). Check it with F9 before the day starts.</source>
        <translation>Чтобы использовать свой гонг, положите свой gong.mp3 в папку, из которой запускается программа (при запуске из меню это домашняя папка, в Windows — папка программы). Проверьте его клавишей F9 до начала соревнований.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Нет звука</translation>
    </message>
    <message>
        <source>Press F9 with the clock stopped: the status line says why the gong is silent. Check the volume and the speakers. When the sound system hangs or restarts, the program restarts its sound by itself: the next gong plays once the sound system is back; check it with F9.</source>
        <translation>Нажмите F9 при остановленных часах: строка состояния скажет, почему гонг не звучит. Проверьте громкость и колонки. Если звуковая система зависла или перезапустилась, программа сама перезапускает свой звук: следующий гонг прозвучит, как только звуковая система снова заработает; проверьте клавишей F9.</translation>
    </message>
</context>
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
    <message>
        <source>The gong did not sound in time: %1</source>
        <translation>Гонг не прозвучал вовремя: %1</translation>
    </message>
    <message>
        <source>The gong was cut: %1</source>
        <translation>Гонг прерван: %1</translation>
    </message>
    <message>
        <source>Gong check: no sound yet when the next check began</source>
        <translation>Проверка гонга: звука ещё не было, когда началась следующая проверка</translation>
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
    <message>
        <source>the sound server does not answer</source>
        <translation>звуковой сервер не отвечает</translation>
    </message>
    <message>
        <source>the sound process ended</source>
        <translation>звуковой процесс завершился</translation>
    </message>
</context>
</TS>
