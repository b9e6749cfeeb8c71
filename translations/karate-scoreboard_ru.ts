<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ClockText</name>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Недопустимое значение времени</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Karate scoreboard</source>
        <translation>Табло каратэ</translation>
    </message>
</context>
<context>
    <name>HallWindow</name>
    <message>
        <source>Hall</source>
        <translation>Зал</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1 s before</source>
        <translation>за %1 с</translation>
    </message>
    <message>
        <source>A short chime, unlike the gong, when the running clock comes down to this time before the end of a round. It does not sound where a correction, a continued bout or a bout start puts the clock there.</source>
        <translation>Короткий сигнал, не похожий на гонг, когда идущие часы доходят до этого времени до конца раунда. Не звучит, если часы выставлены на это время или меньше поправкой, продолжением поединка или началом поединка.</translation>
    </message>
    <message>
        <source>Shown with the time on the board and in the console&apos;s status line. Choose one, or type a name of up to %1 characters.</source>
        <translation>Показывается вместе со временем на табло и в строке состояния пульта. Выберите из списка или введите своё название, до %1 знаков.</translation>
    </message>
    <message>
        <source>Minutes and seconds, from %1 to %2; taken at the next start.</source>
        <translation>Минуты и секунды, от %1 до %2; действует со следующего пуска.</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>The loudness of every sound: the gong, the warning, the countdown&apos;s signal and the gong check (F9).</source>
        <translation>Громкость всех звуков: гонга, предупреждения, сигнала второго отсчёта и проверки гонга (F9).</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Выключить звук</translation>
    </message>
    <message>
        <source>No sound at all, the gong neither, until it is unticked. The status line says so in red all the while; the clock and the board go on.</source>
        <translation>Не звучит ничего, даже гонг, пока флажок не снят. Всё это время строка состояния пишет об этом красным; часы и табло работают как обычно.</translation>
    </message>
    <message>
        <source>Before the end of a round:</source>
        <translation>До конца раунда:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Time (min:sec):</source>
        <translation>Время (мин:сек):</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Громкость:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Second countdown</source>
        <translation>Второй отсчёт</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Run on</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Пуск</translation>
    </message>
</context>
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
        <source>Tick a box in a competitor&apos;s panel for each score and penalty: its cell lights on the board. Untick it to take it back.</source>
        <translation>За каждую оценку и каждое замечание отметьте квадратик в панели спортсмена: на табло загорится его клетка. Снимите отметку, чтобы отменить.</translation>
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
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>closes this help</source>
        <translation>закрывает справку</translation>
    </message>
    <message>
        <source>Mouse wheel over the console&apos;s clock</source>
        <translation>Колёсико мыши над часами в окне «Управление»</translation>
    </message>
    <message>
        <source>The status line</source>
        <translation>Строка состояния</translation>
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
        <source>Now in use: %1. Where none of them holds a usable gong.mp3, the gong check (F9) says so.</source>
        <translation>Сейчас используется: %1. Если ни в одной из папок нет пригодного gong.mp3, об этом скажет проверка гонга (F9).</translation>
    </message>
    <message>
        <source>To use a gong of your own, put your gong.mp3 in the folder the program is started from (started from the menu, that is your home folder; on Windows the program&apos;s folder). Check it with F9 before the day starts.</source>
        <translation>Чтобы использовать свой гонг, положите свой gong.mp3 в папку, из которой запускается программа (при запуске из меню это домашняя папка, в Windows&#xa0;— папка программы). Проверьте его клавишей F9 до начала соревнований.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Нет звука</translation>
    </message>
    <message>
        <source>The board on the TV</source>
        <translation>Табло на телевизоре</translation>
    </message>
    <message>
        <source>Connect the TV or projector as a second display (extended desktop, not mirrored).</source>
        <translation>Подключите телевизор или проектор вторым экраном (расширенный рабочий стол, не дублирование).</translation>
    </message>
    <message>
        <source>Start the first bout: the board appears at the top-left of the main display.</source>
        <translation>Начните первый поединок: табло появится в левом верхнем углу основного экрана.</translation>
    </message>
    <message>
        <source>Drag the board by its title bar onto the TV.</source>
        <translation>Перетащите табло за строку заголовка на экран телевизора.</translation>
    </message>
    <message>
        <source>Press F11 or &lt;b&gt;Развернуть табло&lt;/b&gt;: the board fills that display without a frame and stays so until the program ends.</source>
        <translation>Нажмите F11 или кнопку &lt;b&gt;Развернуть табло&lt;/b&gt;: табло займёт весь этот экран без рамки и останется таким до конца работы программы.</translation>
    </message>
    <message>
        <source>Drag first, then expand: an expanded board cannot be dragged. F12 hides the board; F11 brings it back, expanded. The button &lt;b&gt;Развернуть табло&lt;/b&gt; expands a hidden board without showing it: it comes back expanded at the next bout start or score click.</source>
        <translation>Сначала перетащите, потом разворачивайте: развёрнутое табло мышью не двигается. F12 скрывает табло, F11 возвращает его развёрнутым. Кнопка &lt;b&gt;Развернуть табло&lt;/b&gt; разворачивает скрытое табло, но не показывает его: оно появится развёрнутым при следующем начале поединка или отметке.</translation>
    </message>
    <message>
        <source>In the line «Регламент» type the main time and the extra times in minutes: 3, 2, 1,5 or 1; an extra time also takes 0, which gives «1 доп. время» and «2 доп. время» one minute and «3 доп. время» none (00:00). A field with any other text gets a red frame.</source>
        <translation>В строке «Регламент» введите основное и дополнительное время в минутах: 3, 2, 1,5 или 1; для дополнительного времени есть ещё код 0: «1 доп. время» и «2 доп. время» получают одну минуту, «3 доп. время»&#xa0;— 00:00. Поле с другим текстом обводится красным.</translation>
    </message>
    <message>
        <source>A continued bout</source>
        <translation>Продолжение поединка</translation>
    </message>
    <message>
        <source>To go on with a bout that was interrupted, or cut short by a restart of the program: fill it in as above, choose «продолжение поединка», choose the round and type the minutes and seconds left in it (0 to 59), then press &lt;b&gt;Начать следующий поединок&lt;/b&gt;.</source>
        <translation>Чтобы продолжить прерванный поединок (или оборванный перезапуском программы), заполните его, как выше, выберите «продолжение поединка», выберите раунд и введите оставшиеся в нём минуты и секунды (от 0 до 59), затем нажмите &lt;b&gt;Начать следующий поединок&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>The bout starts as usual; then the chosen round becomes the current one, with the typed time on both clocks (red from 00:10 to 00:01).</source>
        <translation>Поединок начинается как обычно, затем выбранный раунд становится текущим, а введённое время&#xa0;— на обоих часах (красным, если осталось от 00:10 до 00:01).</translation>
    </message>
    <message>
        <source>one second more / less a notch, as Ctrl+↑ / Ctrl+↓</source>
        <translation>на секунду больше / меньше за щелчок, как Ctrl+↑ / Ctrl+↓</translation>
    </message>
    <message>
        <source>The clock and its corrections</source>
        <translation>Часы и поправка времени</translation>
    </message>
    <message>
        <source>The clock counts exactly the time that ran: a pause keeps the part of a second already run.</source>
        <translation>Часы отсчитывают ровно то время, что шло: пауза сохраняет уже прошедшую часть секунды.</translation>
    </message>
    <message>
        <source>The time is corrected only with the clock paused or stopped, never with a gong, and each correction is noted in the status line.</source>
        <translation>Время поправляется, только пока часы на паузе или остановлены; гонг при этом не звучит, и каждая поправка отмечается в строке состояния.</translation>
    </message>
    <message>
        <source>A correction acts on the round the clocks show. After the gong or F7, while the clocks still show the round that ended, it takes that round back: Ctrl+↑ after the gong shows 00:01 of that round, and F5 runs that second out, with its gong.</source>
        <translation>Поправка действует на раунд, который показывают часы. После гонга или F7, пока часы ещё показывают закончившийся раунд, поправка возвращает этот раунд: Ctrl+↑ после гонга показывает 00:01 этого раунда, а F5 отсчитывает эту секунду с гонгом.</translation>
    </message>
    <message numerus="yes">
        <source>The line at the bottom of the console tells what you should know without stopping the bout. Each message starts with the time it came; hold the mouse over the line to see the last %n. A message too long for the line is drawn narrower, or cut with «…»: the tooltip holds it whole.</source>
        <translation>
            <numerusform>Строка внизу окна «Управление» сообщает то, что нужно знать, не останавливая поединок. Каждое сообщение начинается со времени, когда оно пришло; наведите мышь на строку, чтобы увидеть последнее %n сообщение. Сообщение длиннее строки рисуется сжатым или обрезается с «…»: во всплывающей подсказке оно целиком.</numerusform>
            <numerusform>Строка внизу окна «Управление» сообщает то, что нужно знать, не останавливая поединок. Каждое сообщение начинается со времени, когда оно пришло; наведите мышь на строку, чтобы увидеть последние %n сообщения. Сообщение длиннее строки рисуется сжатым или обрезается с «…»: во всплывающей подсказке оно целиком.</numerusform>
            <numerusform>Строка внизу окна «Управление» сообщает то, что нужно знать, не останавливая поединок. Каждое сообщение начинается со времени, когда оно пришло; наведите мышь на строку, чтобы увидеть последние %n сообщений. Сообщение длиннее строки рисуется сжатым или обрезается с «…»: во всплывающей подсказке оно целиком.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: the cause follows, and what to do (see «No sound» below).</source>
        <translation>%1&#xa0;— дальше сказано почему и что делать (см.&#xa0;«Нет звука» ниже).</translation>
    </message>
    <message>
        <source>%1: at the bout start a duration field held no code, and that round kept its previous time.</source>
        <translation>%1&#xa0;— при начале поединка в поле времени был не код, и раунд сохранил прежнее время.</translation>
    </message>
    <message>
        <source>%1: the clock was corrected with Ctrl and the arrows or with the mouse wheel.</source>
        <translation>%1&#xa0;— время поправлено клавишами Ctrl со стрелками или колёсиком мыши.</translation>
    </message>
    <message>
        <source>%1: switch the screensaver and display sleep off in the system settings.</source>
        <translation>%1&#xa0;— выключите заставку и спящий режим экрана в настройках системы.</translation>
    </message>
    <message>
        <source>%1: the board&apos;s display was unplugged.</source>
        <translation>%1&#xa0;— отключили экран, на котором было табло.</translation>
    </message>
    <message>
        <source>%1: the board&apos;s display, or another, is back.</source>
        <translation>%1&#xa0;— экран табло (или другой) снова подключён, и табло вернулось на него.</translation>
    </message>
    <message>
        <source>the folder the program was started from</source>
        <translation>папка, из которой запущена программа</translation>
    </message>
    <message>
        <source>the program&apos;s folder</source>
        <translation>папка программы</translation>
    </message>
    <message>
        <source>the installed program&apos;s data folder</source>
        <translation>папка данных установленной программы</translation>
    </message>
    <message>
        <source>Press F9 with the clock paused or stopped: the status line says why the gong is silent. Check the volume and the speakers. When the sound system hangs or restarts, the program restarts its sound by itself: the next gong plays once the sound system is back; check it with F9.</source>
        <translation>Нажмите F9, пока часы на паузе или остановлены: строка состояния скажет, почему гонг не звучит. Проверьте громкость и колонки. Если звуковая система зависла или перезапустилась, программа сама перезапускает свой звук: следующий гонг прозвучит, как только звуковая система снова заработает; проверьте клавишей F9.</translation>
    </message>
    <message>
        <source>The board expanded on the wrong display: click it to make it the active window (not in its top-left corner, which hides it) and move it with Win+Shift+← or Win+Shift+→ (Windows, GNOME).</source>
        <translation>Табло развёрнуто не на том экране: щёлкните по нему, чтобы сделать его активным окном (только не в левом верхнем углу&#xa0;— щелчок там скрывает табло), и перенесите его сочетанием Win+Shift+← или Win+Shift+→ (Windows, GNOME).</translation>
    </message>
    <message>
        <source>A display unplugged under the board: the board is hidden and is not shown over the console. Plug the display in again, and the board comes back onto it by itself, expanded; F11 shows it on the display that is left.</source>
        <translation>Экран табло отключили: табло скрывается и не показывается поверх окна «Управление». Подключите экран снова&#xa0;— табло само вернётся на него, развёрнутым; F11 покажет табло на оставшемся экране.</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Начать следующий поединок&lt;/b&gt;: scores and penalties are cleared, the clock stops at the main time and the board shows the bout.</source>
        <translation>Нажмите &lt;b&gt;Начать следующий поединок&lt;/b&gt;: оценки и замечания снимаются, часы останавливаются на основном времени, табло показывает поединок.</translation>
    </message>
    <message>
        <source>F5 starts the clock, F6 pauses it, F5 goes on. The last ten seconds are red; at 00:00 the gong sounds, and a second later the clock stops: the round is over.</source>
        <translation>F5 запускает часы, F6 ставит их на паузу, F5 продолжает. Последние десять секунд показаны красным; на 00:00 звучит гонг, а через секунду часы останавливаются: раунд окончен.</translation>
    </message>
    <message>
        <source>For an extra time press F5 once the round before it is over: its box is ticked, its cells light and its time runs. Its box may be ticked before F5, too.</source>
        <translation>Дополнительное время: когда предыдущий раунд окончен, нажмите F5&#xa0;— отметится квадратик дополнительного времени, загорятся его клетки, и часы пойдут. Квадратик можно отметить и до F5.</translation>
    </message>
    <message>
        <source>F7 ends a round early: press it twice within 2 s, or hold it down for a second; a single press only asks. F8 undoes a mistake while the clock is paused or stopped.</source>
        <translation>F7 досрочно заканчивает раунд: нажмите её дважды за 2&#xa0;с или удерживайте около секунды; одно короткое нажатие только переспрашивает. F8 отменяет ошибку, пока часы на паузе или остановлены.</translation>
    </message>
    <message>
        <source>The rounds before it are set to 00:00 and the rounds up to it are switched on; the rounds after it get their times from the line «Регламент».</source>
        <translation>Раунды до него получают 00:00, раунды по выбранный включительно включаются (их квадратики отмечены, клетки горят); раунды после него получают время из строки «Регламент».</translation>
    </message>
    <message>
        <source>A field out of bounds is named in the status line with what it takes, the cursor goes to it, and the bout does not start: both windows stay as they were. «3 доп. время» needs its box, before the last «+» of «Регламент», ticked first.</source>
        <translation>Если поле заполнено неверно, строка состояния называет его и допустимые значения, курсор переходит в это поле, а поединок не начинается: оба окна остаются как были. Для «3 доп. время» сначала отметьте его квадратик перед последним «+» строки «Регламент».</translation>
    </message>
    <message>
        <source>A continue is used once: after it, «начало поединка» is selected again for the next bout.</source>
        <translation>Продолжение действует один раз: после него для следующего поединка снова выбрано «начало поединка».</translation>
    </message>
    <message>
        <source>F8 takes back the bout start and the continue step together, and selects «продолжение поединка» again.</source>
        <translation>F8 отменяет начало поединка вместе с продолжением, и снова выбрано «продолжение поединка».</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Начать следующий поединок&lt;/b&gt;: the board shows the kata&apos;s name in place of the clock. Scores and penalties work as in kumite; the clock&apos;s keys and buttons do nothing.</source>
        <translation>Нажмите &lt;b&gt;Начать следующий поединок&lt;/b&gt;: вместо часов табло покажет название ката. Оценки и замечания&#xa0;— как в кумитэ; клавиши и кнопки часов не действуют.</translation>
    </message>
    <message>
        <source>A key acts once per press: holding it down does not repeat it. F7 alone asks first, so that a slip from F6 ends no round. A key does nothing while its button is disabled: F11 works from the first bout start on. A click in the board&apos;s top-left corner hides the board too.</source>
        <translation>Клавиша срабатывает один раз за нажатие: если её удерживать, она не повторяется. Только F7 сначала переспрашивает, чтобы промах мимо F6 не закончил раунд. Пока кнопка недоступна, её клавиша ничего не делает: F11 работает с начала первого поединка. Щелчок в левом верхнем углу табло тоже скрывает табло.</translation>
    </message>
    <message>
        <source>F8 undoes a bout start (with its continue step), an early end of a round, a round&apos;s end, a score or penalty box, the switching on of an extra time and a time correction, the last one first.</source>
        <translation>F8 отменяет начало поединка (вместе с продолжением), досрочное окончание раунда, окончание раунда, отметку оценки или замечания, включение дополнительного времени и поправку времени&#xa0;— начиная с последнего.</translation>
    </message>
    <message>
        <source>F8 never puts back time that ran. A score or penalty box is taken back whatever ran since. A time correction is taken back by its difference from what the clock shows now, and gives no seconds back to a round that has run out. Any other change after which the clock has run is refused, and the status line says to correct the time with Ctrl+↑ / Ctrl+↓ instead.</source>
        <translation>F8 никогда не возвращает время, которое уже прошло. Отметка оценки или замечания отменяется, сколько бы часы ни шли после неё. Поправка времени отменяется на свою разницу от того, что часы показывают сейчас, и не возвращает секунд раунду, который уже истёк. Любое другое действие, после которого часы шли, F8 не отменяет, а строка состояния советует поправить время клавишами Ctrl+↑ / Ctrl+↓.</translation>
    </message>
    <message>
        <source>%1: F9 found the gong and started it; its file is in the brackets. Whether it is heard, listen.</source>
        <translation>%1&#xa0;— F9 нашла гонг и запустила его; в скобках его файл. Слышен ли гонг, проверьте на слух.</translation>
    </message>
    <message>
        <source>%1: F7 was pressed once; a second press within 2 s ends the round.</source>
        <translation>%1&#xa0;— F7 нажата один раз; второе нажатие в течение 2&#xa0;с закончит раунд.</translation>
    </message>
    <message>
        <source>%1: the continue inputs are not right; the field named takes the cursor.</source>
        <translation>%1&#xa0;— поля продолжения заполнены неверно; курсор стоит в названном поле.</translation>
    </message>
    <message>
        <source>%1: a bout start or a score click while the board&apos;s display is unplugged.</source>
        <translation>%1&#xa0;— начало поединка или отметка, пока экран табло отключён.</translation>
    </message>
    <message>
        <source>%1: the sound system did not begin the gong within a second, so it was left out rather than sounded late.</source>
        <translation>%1&#xa0;— звуковая система не начала гонг в течение секунды, и он пропущен, чтобы не прозвучать с опозданием.</translation>
    </message>
    <message>
        <source>%1: the gong stopped before its end.</source>
        <translation>%1&#xa0;— гонг оборвался, не доиграв до конца.</translation>
    </message>
    <message>
        <source>The hall window (F2)</source>
        <translation>Окно «Зал» (F2)</translation>
    </message>
    <message>
        <source>F2 opens the small window «Зал» over the console; F2 again or Esc closes it. What it sets lasts until the program ends.</source>
        <translation>F2 открывает небольшое окно «Зал» поверх окна «Управление»; F2 ещё раз или Esc закрывают его. Заданное в нём действует до закрытия программы.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Предупреждение&lt;/b&gt;: a short chime, unlike the gong, 10, 15 or 30 seconds before the end of a round, when the running clock comes down to that time; not when a correction, a continued bout or a bout start puts the clock there. Off («нет») unless chosen.</source>
        <translation>&lt;b&gt;Предупреждение&lt;/b&gt;: короткий сигнал, не похожий на гонг, за 10, 15 или 30 секунд до конца раунда, когда идущие часы доходят до этого времени; не звучит, если часы выставлены туда поправкой, продолжением или началом поединка. По умолчанию — «нет».</translation>
    </message>
    <message>
        <source>&lt;b&gt;Второй отсчёт&lt;/b&gt;: a doctor&apos;s time, the rest between bouts, a wait. Choose or type its name and set its time. F3 starts it, pauses it and runs it on; Shift+F3 ends it. The board shows it in place of the event&apos;s title, the console at the right of the status line. At 00:00 it sounds three short pips and turns red until Shift+F3. It runs apart from the round clock: the clock&apos;s keys and F8 do not touch it.</source>
        <translation>&lt;b&gt;Второй отсчёт&lt;/b&gt;: время врача, отдых между поединками, ожидание. Выберите или впишите название и задайте время. F3 запускает отсчёт, ставит на паузу и продолжает; Shift+F3 завершает. Табло показывает его вместо названия соревнований, окно «Управление» — справа в строке состояния. В 00:00 звучат три коротких сигнала, и отсчёт краснеет до Shift+F3. Он идёт отдельно от часов раунда: клавиши часов и F8 его не касаются.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Звук&lt;/b&gt;: the level of every sound, the gong and F9 included, from 10 % to 100 %. «Выключить звук» silences them all; the status line says «Звук выключен» in red until the sound is on again.</source>
        <translation>&lt;b&gt;Звук&lt;/b&gt;: громкость всех звуков, в том числе гонга и проверки F9, от 10 % до 100 %. «Выключить звук» глушит их все; пока звук выключен, строка состояния пишет красным «Звук выключен».</translation>
    </message>
    <message>
        <source>%1, in red at the right: every sound is muted in the hall window (F2).</source>
        <translation>%1, красным справа: все звуки выключены в окне «Зал» (F2).</translation>
    </message>
    <message>
        <source>The warning&apos;s chime and the second countdown&apos;s pips are warning.mp3 and countdown.mp3, looked for in the same folders.</source>
        <translation>Сигнал предупреждения и сигнал второго отсчёта — файлы warning.mp3 и countdown.mp3; программа ищет их в тех же папках.</translation>
    </message>
</context>
<context>
    <name>Hotkeys</name>
    <message>
        <source>opens this help, or brings it to the front</source>
        <translation>открывает справку или выводит её вперёд</translation>
    </message>
    <message>
        <source>starts the clock</source>
        <translation>запускает часы</translation>
    </message>
    <message>
        <source>pauses the clock; the part of a second already run is kept</source>
        <translation>ставит часы на паузу; прошедшая часть секунды сохраняется</translation>
    </message>
    <message>
        <source>undoes the last change to the current bout, one per press; only with the clock paused or stopped</source>
        <translation>отменяет последнее изменение текущего поединка, по одному за нажатие; только пока часы на паузе или остановлены</translation>
    </message>
    <message>
        <source>redoes what F8 undid</source>
        <translation>повторяет то, что отменила F8</translation>
    </message>
    <message>
        <source>shows the board if it is hidden and expands it over its display; from the first bout start on</source>
        <translation>показывает скрытое табло и разворачивает его на весь экран; с начала первого поединка</translation>
    </message>
    <message>
        <source>hides the board, from either window</source>
        <translation>скрывает табло, из любого окна</translation>
    </message>
    <message>
        <source>one second more on the clock</source>
        <translation>на секунду больше на часах</translation>
    </message>
    <message>
        <source>one second less on the clock</source>
        <translation>на секунду меньше на часах</translation>
    </message>
    <message>
        <source>ten seconds more on the clock</source>
        <translation>на десять секунд больше на часах</translation>
    </message>
    <message>
        <source>ten seconds less on the clock</source>
        <translation>на десять секунд меньше на часах</translation>
    </message>
    <message>
        <source>a presenter&apos;s clicker: starts a stopped clock, pauses a running one</source>
        <translation>кликер для презентаций: запускает стоящие часы, ставит на паузу идущие</translation>
    </message>
    <message>
        <source>pauses the clock</source>
        <translation>ставит часы на паузу</translation>
    </message>
    <message>
        <source>stops the clock: the round ends early, the next round is chosen; press it twice within 2 s, or hold it down for a second</source>
        <translation>останавливает часы: раунд заканчивается досрочно, выбирается следующий; нажмите дважды за 2&#xa0;с или удерживайте около секунды</translation>
    </message>
    <message>
        <source>checks the gong: plays it and says in the status line whether it started, or why not; whether it is heard, listen; only with the clock paused or stopped</source>
        <translation>проверка гонга: гонг запускается, а строка состояния говорит, запустился ли он, или почему нет; слышен ли он, проверьте на слух; только пока часы на паузе или остановлены</translation>
    </message>
    <message>
        <source>opens the hall window: the warning before time-up, the second countdown, the sound&apos;s level and mute; F2 again or Esc closes it</source>
        <translation>открывает окно «Зал»: предупреждение до конца раунда, второй отсчёт, громкость и выключение звука; F2 ещё раз или Esc закрывает его</translation>
    </message>
    <message>
        <source>starts the second countdown from the time set in the hall window, pauses it, runs it on; the round clock is not touched</source>
        <translation>запускает второй отсчёт со временем из окна «Зал», ставит на паузу, продолжает; часы раунда не затрагивает</translation>
    </message>
    <message>
        <source>ends the second countdown and takes it off both windows</source>
        <translation>завершает второй отсчёт и убирает его с обоих окон</translation>
    </message>
</context>
<context>
    <name>KeepAwake</name>
    <message>
        <source>The display may go dark during a bout: the screensaver cannot be switched off. Switch the screensaver and display sleep off in the system settings.</source>
        <translation>Экран может погаснуть во время поединка: программе не удалось отключить заставку. Выключите заставку и спящий режим экрана в настройках системы.</translation>
    </message>
    <message>
        <source>The board is shown to the audience</source>
        <translation>Табло показано зрителям</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>The layout&apos;s %1 is of a kind this window does not build</source>
        <translation>Объект %1 в описании окна такого вида, какого это окно не строит</translation>
    </message>
    <message>
        <source>The layout places %1 in an unknown parent %2</source>
        <translation>Описание окна помещает %1 в неизвестный объект %2</translation>
    </message>
    <message>
        <source>The layout binds %1 to an unknown edit</source>
        <translation>Описание окна связывает %1 с неизвестным полем ввода</translation>
    </message>
    <message>
        <source>The layout has no object %1</source>
        <translation>В описании окна нет объекта %1</translation>
    </message>
</context>
<context>
    <name>LostScreen</name>
    <message>
        <source>The board is hidden: its display was disconnected. Plug the display in again, and the board comes back onto it by itself, expanded.</source>
        <translation>Табло скрыто: его экран отключён. Подключите экран снова&#xa0;— табло само вернётся на него, развёрнутым.</translation>
    </message>
    <message>
        <source>The board is not shown: its display is disconnected, and here it would cover the console. Plug the display in, and the board comes back by itself; F11 shows it here.</source>
        <translation>Табло не показано: его экран отключён, а здесь табло закрыло бы окно «Управление». Подключите экран&#xa0;— табло вернётся само; F11 покажет его здесь.</translation>
    </message>
    <message>
        <source>A display for the board is connected again: the board is back on it, expanded.</source>
        <translation>Экран для табло снова подключён: табло вернулось на него, развёрнутым.</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>The picture %1 cannot be read</source>
        <translation>Не удаётся прочитать картинку %1</translation>
    </message>
    <message>
        <source>The button picture %1 cannot be read</source>
        <translation>Не удаётся прочитать картинку кнопки %1</translation>
    </message>
</context>
<context>
    <name>TF_Admin</name>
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
        <translation>1 доп. время</translation>
    </message>
    <message>
        <source>Extra time 2</source>
        <translation>2 доп. время</translation>
    </message>
    <message>
        <source>Extra time 3</source>
        <translation>3 доп. время</translation>
    </message>
    <message>
        <source>%1: code «%2» not recognised, %3 kept</source>
        <translation>%1: код «%2» не распознан, оставлено %3</translation>
    </message>
    <message>
        <source>%1 gives %2</source>
        <translation>%1&#xa0;— %2</translation>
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
        <source>bout start %1 %2</source>
        <translation>начало поединка %1 %2</translation>
    </message>
    <message>
        <source>The clock is running: pause it first (F6) to undo or redo</source>
        <translation>Часы идут: сначала поставьте их на паузу (F6), чтобы отменить или повторить</translation>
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
        <source>The clock is running: pause it first (F6) to correct the time</source>
        <translation>Часы идут: сначала поставьте их на паузу (F6), чтобы поправить время</translation>
    </message>
    <message>
        <source>Time not corrected: allowed from %1 to %2</source>
        <translation>Время не поправлено: допустимо от %1 до %2</translation>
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
        <source>Start</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Expand the board over its display; a hidden board stays hidden and comes expanded at its next show</source>
        <translation>Развернуть табло на весь его экран; скрытое табло остаётся скрытым и появится развёрнутым при следующем показе</translation>
    </message>
    <message>
        <source>Hide the board</source>
        <translation>Скрыть табло</translation>
    </message>
    <message>
        <source>Correct the time with the clock paused or stopped:</source>
        <translation>Поправить время, пока часы на паузе или остановлены:</translation>
    </message>
    <message>
        <source>mouse wheel over the clock — one second a notch</source>
        <translation>колёсико мыши над часами&#xa0;— на секунду за щелчок</translation>
    </message>
    <message>
        <source>Gong check: no sound yet when the next check began</source>
        <translation>Проверка гонга: звука ещё не было, когда началась следующая проверка</translation>
    </message>
    <message>
        <source>The gong was left out, not to sound late: %1. Check the sound with F9</source>
        <translation>Гонг пропущен, чтобы не прозвучать с опозданием: %1. Проверьте звук клавишей F9</translation>
    </message>
    <message>
        <source>The gong was cut short: %1. Check the sound with F9</source>
        <translation>Гонг прерван: %1. Проверьте звук клавишей F9</translation>
    </message>
    <message>
        <source>Gong check: the gong started (%1); listen whether it is heard</source>
        <translation>Проверка гонга: гонг запущен (%1); слышен ли он, проверьте на слух</translation>
    </message>
    <message>
        <source>siro, waza-ari 1</source>
        <translation>сиро, вадза-ари 1</translation>
    </message>
    <message>
        <source>siro, waza-ari 2</source>
        <translation>сиро, вадза-ари 2</translation>
    </message>
    <message>
        <source>siro, chui</source>
        <translation>сиро, чуй</translation>
    </message>
    <message>
        <source>siro, genten 1</source>
        <translation>сиро, гэнтэн 1</translation>
    </message>
    <message>
        <source>siro, genten 2</source>
        <translation>сиро, гэнтэн 2</translation>
    </message>
    <message>
        <source>siro, genten 3</source>
        <translation>сиро, гэнтэн 3</translation>
    </message>
    <message>
        <source>aka, waza-ari 1</source>
        <translation>ака, вадза-ари 1</translation>
    </message>
    <message>
        <source>aka, waza-ari 2</source>
        <translation>ака, вадза-ари 2</translation>
    </message>
    <message>
        <source>aka, chui</source>
        <translation>ака, чуй</translation>
    </message>
    <message>
        <source>aka, genten 1</source>
        <translation>ака, гэнтэн 1</translation>
    </message>
    <message>
        <source>aka, genten 2</source>
        <translation>ака, гэнтэн 2</translation>
    </message>
    <message>
        <source>aka, genten 3</source>
        <translation>ака, гэнтэн 3</translation>
    </message>
    <message>
        <source>The round number is not 1 to 4</source>
        <translation>Номер раунда не от 1 до 4</translation>
    </message>
    <message>
        <source>switching on «%1»</source>
        <translation>включение «%1»</translation>
    </message>
    <message>
        <source>«%1» cannot be ticked now: the current round is «%2». An extra time is switched on once the round before it has ended</source>
        <translation>Квадратик «%1» сейчас не отмечается: текущий раунд&#xa0;— «%2». Дополнительное время включается, когда закончится предыдущий раунд</translation>
    </message>
    <message>
        <source>Bout not started: there is no round «%1» in the list; choose %2</source>
        <translation>Поединок не начат: раунда «%1» нет в списке; выберите %2</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 или %2</translation>
    </message>
    <message>
        <source>Bout not started: the field «min» must hold a number from 0 to 59</source>
        <translation>Поединок не начат: в поле «мин» должно быть число от 0 до 59</translation>
    </message>
    <message>
        <source>Bout not started: the field «sec» must hold a number from 0 to 59</source>
        <translation>Поединок не начат: в поле «сек» должно быть число от 0 до 59</translation>
    </message>
    <message>
        <source>Bout not started: for «%1» first tick the box of the third extra time, before the last «+» of «Регламент»</source>
        <translation>Поединок не начат: для «%1» сначала отметьте квадратик третьего дополнительного времени перед последним «+» строки «Регламент»</translation>
    </message>
    <message>
        <source>Bout continued: %1 from %2; «начало поединка» is selected again</source>
        <translation>Поединок продолжен: %1 с %2; снова выбрано «начало поединка»</translation>
    </message>
    <message>
        <source>Kata: the board shows no clock, so the clock&apos;s keys and buttons do nothing</source>
        <translation>Ката: на табло нет часов, поэтому клавиши и кнопки часов не действуют</translation>
    </message>
    <message>
        <source>early end of «%1»</source>
        <translation>досрочное окончание «%1»</translation>
    </message>
    <message>
        <source>F7 again to end the round early</source>
        <translation>Ещё раз F7&#xa0;— закончить раунд досрочно</translation>
    </message>
    <message>
        <source>end of «%1»</source>
        <translation>окончание «%1»</translation>
    </message>
    <message>
        <source>tick «%1»</source>
        <translation>отметка «%1»</translation>
    </message>
    <message>
        <source>untick «%1»</source>
        <translation>снятие отметки «%1»</translation>
    </message>
    <message>
        <source>The clock is running: F8 and Shift+F8 work with it paused (F6). The box «%1» can be unticked now</source>
        <translation>Часы идут: F8 и Shift+F8 действуют только на паузе (F6). Отметку «%1» можно снять и сейчас</translation>
    </message>
    <message>
        <source>The clock is running: F8 and Shift+F8 work with it paused (F6). The box «%1» can be ticked now</source>
        <translation>Часы идут: F8 и Shift+F8 действуют только на паузе (F6). Отметку «%1» можно поставить и сейчас</translation>
    </message>
    <message>
        <source>Not undone: %1 — the clock has run since. Correct the time instead with Ctrl+↑ / Ctrl+↓</source>
        <translation>Не отменено: %1&#xa0;— с тех пор часы шли. Вместо этого поправьте время клавишами Ctrl+↑ / Ctrl+↓</translation>
    </message>
    <message>
        <source>Not redone: %1 — the clock has run since. Correct the time instead with Ctrl+↑ / Ctrl+↓</source>
        <translation>Не повторено: %1&#xa0;— с тех пор часы шли. Вместо этого поправьте время клавишами Ctrl+↑ / Ctrl+↓</translation>
    </message>
    <message>
        <source>time correction of «%1», which has run out since, so its time stays %2</source>
        <translation>поправка времени раунда «%1»; раунд с тех пор истёк, и его время остаётся %2</translation>
    </message>
    <message>
        <source>«%1» ended early</source>
        <translation>«%1» закончено досрочно</translation>
    </message>
    <message>
        <source>«%1» ended early; F5 runs «%2»</source>
        <translation>«%1» закончено досрочно; F5 запустит «%2»</translation>
    </message>
    <message>
        <source>Gong check: the sound is off (hall window, F2)</source>
        <translation>Проверка гонга: звук выключен (окно «Зал», F2)</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Звук выключен</translation>
    </message>
    <message>
        <source>Muted in the hall window (F2): no sound plays, the gong neither. The clock and the board go on as before.</source>
        <translation>Звук выключен в окне «Зал» (F2): не звучит ничего, даже гонг. Часы и табло работают как обычно.</translation>
    </message>
    <message>
        <source>The signal did not sound: %1</source>
        <translation>Сигнал не прозвучал: %1</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>the file %1 holds no MP3 sound. Replace it.</source>
        <translation>файл %1&#xa0;— не MP3. Замените его.</translation>
    </message>
    <message>
        <source>no sound device. Check the speakers.</source>
        <translation>нет звукового устройства. Проверьте колонки.</translation>
    </message>
    <message>
        <source>the sound file cannot be played: it is damaged or of an unknown kind. Replace it.</source>
        <translation>звуковой файл не воспроизводится: он повреждён или неизвестного формата. Замените его.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>код выхода %1</translation>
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
        <source>the file %1 is in none of the folders %2. Put it in one of them.</source>
        <translation>файла %1 нет ни в одной из папок: %2. Положите его в одну из них.</translation>
    </message>
    <message>
        <source>the sound server does not answer</source>
        <translation>звуковой сервер не отвечает</translation>
    </message>
    <message>
        <source>the sound process ended</source>
        <translation>звуковой процесс завершился</translation>
    </message>
    <message>
        <source>the sound could not be decoded to its end</source>
        <translation>звук не удалось декодировать до конца</translation>
    </message>
    <message>
        <source>the file %1 could not be read. Replace it, or check the disk it is on.</source>
        <translation>файл %1 не удалось прочитать. Замените его или проверьте диск, на котором он лежит.</translation>
    </message>
    <message>
        <source>the file %1 took more than a second to read from its disk</source>
        <translation>файл %1 читался с диска дольше секунды</translation>
    </message>
    <message>
        <source>the file %1 is not in the folder %2. Put it there.</source>
        <translation>файла %1 нет в папке %2. Положите его туда.</translation>
    </message>
</context>
<context>
    <name>Typeface</name>
    <message>
        <source>The bundled typeface could not be loaded</source>
        <translation>Не удалось загрузить встроенный шрифт</translation>
    </message>
</context>
</TS>
