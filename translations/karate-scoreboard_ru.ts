<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KeepAwake</name>
    <message>
        <source>The display may go dark during a bout: the screensaver cannot be switched off. Switch the screensaver and display sleep off in the system settings.</source>
        <translation>Экран может погаснуть во время поединка: заставку не отключить. Выключите заставку и спящий режим экрана в настройках системы.</translation>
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
        <source>Latest messages:</source>
        <translation>Последние сообщения:</translation>
    </message>
    <message>
        <source>The gong did not sound: %1</source>
        <translation>Гонг не прозвучал: %1</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>the sound file cannot be played: it is damaged or of an unknown kind. Replace it.</source>
        <translation>звуковой файл не воспроизводится: он повреждён или неизвестного вида. Замените его.</translation>
    </message>
    <message>
        <source>the file %1 is in none of the folders %2, %3, %4. Put it in one of them.</source>
        <translation>файла %1 нет ни в одной из папок %2, %3, %4. Положите его в одну из них.</translation>
    </message>
    <message>
        <source>the file %1 holds no MP3 sound. Replace it.</source>
        <translation>в файле %1 нет звука MP3. Замените его.</translation>
    </message>
    <message>
        <source>no sound device. Check the speakers.</source>
        <translation>нет звукового устройства. Проверьте колонки.</translation>
    </message>
</context>
</TS>
