<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About lumEditor</source>
        <translation>О программе lumEditor</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>DVK lumEditor Version %1</source>
        <translation>DVK lumEditor, версия %1</translation>
    </message>
</context>
<context>
    <name>CChangeCellsDialog</name>
    <message>
        <source>&amp;Store the nearest value a cell can hold instead of refusing</source>
        <translation>&amp;Записывать ближайшее допустимое для ячейки значение вместо отказа</translation>
    </message>
    <message>
        <source>Change Cells</source>
        <translation>Изменить ячейки</translation>
    </message>
    <message>
        <source>New value of %1 selected cells of %2, in x (the cell&apos;s value) and the other columns by caption, for example round(x * 1.1), min(x, 5000) or [Damage] * 12 + Range / 10:</source>
        <translation>Новое значение выделенных ячеек (%1) столбца %2 через x (значение ячейки) и другие столбцы по заголовку, например round(x * 1.1), min(x, 5000) или [Damage] * 12 + Range / 10:</translation>
    </message>
    <message>
        <source>The expression holds a character that no caption holds</source>
        <translation>В выражении есть символ, которого нет ни в одном заголовке</translation>
    </message>
    <message>
        <source>%1 of %2 cells change</source>
        <translation>Изменятся ячейки: %1 из %2</translation>
    </message>
    <message>
        <source>; %1 given the nearest value the cell can hold</source>
        <translation>; ближайшее допустимое значение получат: %1</translation>
    </message>
</context>
<context>
    <name>CChangePreviewDialog</name>
    <message>
        <source>%1: %2 cell in %3 record</source>
        <translation>%1: ячеек: %2, записей: %3</translation>
    </message>
    <message>
        <source>%1: %2 cells in %3 record</source>
        <translation>%1: ячеек: %2, записей: %3</translation>
    </message>
    <message>
        <source>%1: %2 cells in %3 records</source>
        <translation>%1: ячеек: %2, записей: %3</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... и ещё %1</translation>
    </message>
    <message numerus="yes">
        <source>%n name changes — the file may have been saved in another encoding</source>
        <translation>
            <numerusform>Меняется %n название — возможно, файл сохранён в другой кодировке</numerusform>
            <numerusform>Меняются %n названия — возможно, файл сохранён в другой кодировке</numerusform>
            <numerusform>Меняются %n названий — возможно, файл сохранён в другой кодировке</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n names change — the file may have been saved in another encoding</source>
        <translation>
            <numerusform>Меняется %n название — возможно, файл сохранён в другой кодировке</numerusform>
            <numerusform>Меняются %n названия — возможно, файл сохранён в другой кодировке</numerusform>
            <numerusform>Меняются %n названий — возможно, файл сохранён в другой кодировке</numerusform>
        </translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>%1 %2 (ID %3, &quot;%4&quot;): %5 %6 -&gt; %7</source>
        <translation>%1 %2 (ID %3, &quot;%4&quot;): %5 %6 -&gt; %7</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Отменить: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Повторить: %1</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
</context>
<context>
    <name>CDvklumDoc</name>
    <message>
        <source>Put this program to the game directory.</source>
        <translation>Поместите эту программу в папку игры.</translation>
    </message>
    <message>
        <source>The data file cannot be opened.</source>
        <translation>Файл данных не открывается.</translation>
    </message>
    <message>
        <source>The data file does not fit in memory.</source>
        <translation>Файл данных не помещается в памяти.</translation>
    </message>
    <message>
        <source>The data file is damaged or cannot be read.</source>
        <translation>Файл данных повреждён или не читается.</translation>
    </message>
    <message>
        <source>Loaded %1 from %2</source>
        <translation>Загружено: %1 из %2</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Предупреждение: %1</translation>
    </message>
    <message>
        <source>Warning: %1: %2</source>
        <translation>Предупреждение: %1: %2</translation>
    </message>
    <message>
        <source>The data file did not load, so it is not saved over: it would lose the records that were not read.
Reload or restore it first.</source>
        <translation>Файл данных не загрузился, поэтому он не перезаписывается: пропали бы непрочитанные записи.
Сначала перезагрузите или восстановите его.</translation>
    </message>
    <message>
        <source>%1
Save anyway, without them?</source>
        <translation>%1
Всё равно сохранить без них?</translation>
    </message>
    <message>
        <source>The data file was not saved.</source>
        <translation>Файл данных не сохранён.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was loaded. Save anyway and replace those changes?</source>
        <translation>Файл %1 изменён другой программой после загрузки. Всё равно сохранить и заменить эти изменения?</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>Всё равно сохранить</translation>
    </message>
    <message>
        <source>Reload it (your unsaved edits are lost)</source>
        <translation>Перезагрузить (несохранённые правки пропадут)</translation>
    </message>
    <message>
        <source>Saved %1 to %2</source>
        <translation>Сохранено: %1 в %2</translation>
    </message>
    <message>
        <source>The data file was not restored.</source>
        <translation>Файл данных не восстановлен.</translation>
    </message>
    <message>
        <source>Replace Data.set with its backup Data.set.bak of %1? Your edits and every save since the backup are lost.</source>
        <translation>Заменить Data.set его резервной копией Data.set.bak от %1? Ваши правки и все сохранения после этой копии пропадут.</translation>
    </message>
    <message>
        <source> So are the changes another program made to Data.set since it was loaded.</source>
        <translation> Пропадут и изменения, которые другая программа внесла в Data.set после загрузки.</translation>
    </message>
    <message>
        <source>The backup was put in place of the data file, but it could not be read back.</source>
        <translation>Резервная копия поставлена на место файла данных, но прочитать её не удалось.</translation>
    </message>
    <message>
        <source>Restored %1 from its backup: %2</source>
        <translation>Файл %1 восстановлен из резервной копии: %2</translation>
    </message>
    <message>
        <source>The game in %1 was not opened.</source>
        <translation>Игра в %1 не открыта.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was loaded</source>
        <translation>Файл %1 изменён другой программой после загрузки</translation>
    </message>
    <message>
        <source>; Reload shows its new content</source>
        <translation>; «Перезагрузить» покажет новое содержимое</translation>
    </message>
    <message>
        <source>Data.set was being saved when the program stopped; keep it, or put back the copy from before the save?</source>
        <translation>Data.set сохранялся, когда программа остановилась; оставить его или вернуть копию, сделанную до сохранения?</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>Оставить</translation>
    </message>
    <message>
        <source>Put back the copy</source>
        <translation>Вернуть копию</translation>
    </message>
    <message>
        <source>The copy from before the save was not put back.</source>
        <translation>Копия, сделанная до сохранения, не возвращена.</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>Экспортировано: %1 в %2</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>Экспорт не удался.</translation>
    </message>
    <message>
        <source>Nothing was imported from %1:
%2</source>
        <translation>Из %1 ничего не импортировано:
%2</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Imported %1 cell in %2 record</source>
        <translation>Импортировано ячеек: %1, записей: %2</translation>
    </message>
    <message>
        <source>Imported %1 cells in %2 record</source>
        <translation>Импортировано ячеек: %1, записей: %2</translation>
    </message>
    <message>
        <source>Imported %1 cells in %2 records</source>
        <translation>Импортировано ячеек: %1, записей: %2</translation>
    </message>
    <message>
        <source>Marked are the cells that differ from Data.set as last loaded or saved</source>
        <translation>Отмечены ячейки, отличающиеся от Data.set при последней загрузке или сохранении</translation>
    </message>
    <message>
        <source>There is no backup Data.set.bak to compare with</source>
        <translation>Нет резервной копии Data.set.bak для сравнения</translation>
    </message>
    <message>
        <source>The backup is not compared with: %1</source>
        <translation>Сравнение с резервной копией не выполнено: %1</translation>
    </message>
    <message>
        <source>%1 cell in %2 record differs from Data.set.bak</source>
        <translation>Отличаются от Data.set.bak ячеек: %1, записей: %2</translation>
    </message>
    <message>
        <source>%1 cells in %2 record differ from Data.set.bak</source>
        <translation>Отличаются от Data.set.bak ячеек: %1, записей: %2</translation>
    </message>
    <message>
        <source>%1 cells in %2 records differ from Data.set.bak</source>
        <translation>Отличаются от Data.set.bak ячеек: %1, записей: %2</translation>
    </message>
    <message>
        <source>; it holds %1 records, the data set %2</source>
        <translation>; записей в ней: %1, в наборе данных: %2</translation>
    </message>
    <message>
        <source>Import from %1</source>
        <translation>Импорт из %1</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Импортировать</translation>
    </message>
    <message>
        <source>Nothing was imported</source>
        <translation>Ничего не импортировано</translation>
    </message>
    <message>
        <source>Export for Spreadsheet into a folder</source>
        <translation>Экспорт для электронных таблиц в папку</translation>
    </message>
    <message>
        <source>Export for Spreadsheet failed.</source>
        <translation>Экспорт для электронных таблиц не удался.</translation>
    </message>
    <message>
        <source>Import the *.txt or *.tsv files of a folder</source>
        <translation>Импорт файлов *.txt или *.tsv из папки</translation>
    </message>
</context>
<context>
    <name>CDvklumView</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>  ID  </source>
        <translation>  ID  </translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Правка: %1</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Оружие</translation>
    </message>
    <message>
        <source>Ammo</source>
        <translation>Боеприпасы</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Юниты</translation>
    </message>
    <message>
        <source>Stuff</source>
        <translation>Предметы</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>Записи: %1</translation>
    </message>
    <message>
        <source>Hexadecimal, typed with or without 0x, copied with it</source>
        <translation>Шестнадцатеричное: вводится с 0x или без, копируется с 0x</translation>
    </message>
</context>
<context>
    <name>CFindBar</name>
    <message>
        <source>F&amp;ind:</source>
        <translation>П&amp;оиск:</translation>
    </message>
    <message>
        <source>Show all rows (Esc)</source>
        <translation>Показать все строки (Esc)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Show all rows</source>
        <translation>Показать все строки</translation>
    </message>
    <message>
        <source>Find bar</source>
        <translation>Панель поиска</translation>
    </message>
    <message>
        <source>Name, ID or value, or a condition: Damage &gt; 1000 and Name ~ sniper</source>
        <translation>Название, ID или значение либо условие: Damage &gt; 1000 and Name ~ sniper</translation>
    </message>
    <message>
        <source>Shows the rows whose name holds the text, or whose ID or a shown cell is the text; or those that pass conditions on columns by caption (= != &lt; &lt;= &gt; &gt;=, ~ for a text in the name) joined with and and or</source>
        <translation>Показывает строки, в названии которых есть этот текст или чей ID или видимая ячейка равны ему; либо строки, проходящие условия на столбцы по заголовку (= != &lt; &lt;= &gt; &gt;=, ~ для текста в названии), соединённые через and и or</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Records shown in this tab</source>
        <translation>Записи, показанные на этой вкладке</translation>
    </message>
    <message>
        <source>Count, sum, least, greatest and average of the selected cells</source>
        <translation>Количество, сумма, наименьшее, наибольшее и среднее выделенных ячеек</translation>
    </message>
</context>
<context>
    <name>CRecordFinder</name>
    <message numerus="yes">
        <source>%1 of %2 records</source>
        <translation>
            <numerusform>%1 из %2 записи</numerusform>
            <numerusform>%1 из %2 записей</numerusform>
            <numerusform>%1 из %2 записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CReportCellEditor</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 записи «%2»</translation>
    </message>
    <message>
        <source>Enter keeps the text, Esc gives the old one back</source>
        <translation>Enter сохраняет текст, Esc возвращает прежний</translation>
    </message>
</context>
<context>
    <name>CReportCtrl</name>
    <message>
        <source>Column headers</source>
        <translation>Заголовки столбцов</translation>
    </message>
    <message>
        <source>A click sorts by the column, a drag moves or sizes it</source>
        <translation>Щелчок сортирует по столбцу, перетаскивание перемещает его или меняет ширину</translation>
    </message>
</context>
<context>
    <name>CReportModel</name>
    <message>
        <source>Sort by: %1</source>
        <translation>Сортировать по: %1</translation>
    </message>
</context>
<context>
    <name>CSelectionCommands</name>
    <message>
        <source>Nothing pasted: choose the cell to paste at first</source>
        <translation>Ничего не вставлено: сначала выберите ячейку для вставки</translation>
    </message>
    <message numerus="yes">
        <source>Paste %n Cell</source>
        <translation>
            <numerusform>Вставка %n ячейки</numerusform>
            <numerusform>Вставка %n ячеек</numerusform>
            <numerusform>Вставка %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paste %n Cells</source>
        <translation>
            <numerusform>Вставка %n ячейки</numerusform>
            <numerusform>Вставка %n ячеек</numerusform>
            <numerusform>Вставка %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Set %n Cell</source>
        <translation>
            <numerusform>Установка %n ячейки</numerusform>
            <numerusform>Установка %n ячеек</numerusform>
            <numerusform>Установка %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Set %n Cells</source>
        <translation>
            <numerusform>Установка %n ячейки</numerusform>
            <numerusform>Установка %n ячеек</numerusform>
            <numerusform>Установка %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Change %n Cell</source>
        <translation>
            <numerusform>Изменение %n ячейки</numerusform>
            <numerusform>Изменение %n ячеек</numerusform>
            <numerusform>Изменение %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Change %n Cells</source>
        <translation>
            <numerusform>Изменение %n ячейки</numerusform>
            <numerusform>Изменение %n ячеек</numerusform>
            <numerusform>Изменение %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fill Down %n Cell</source>
        <translation>
            <numerusform>Заполнение вниз %n ячейки</numerusform>
            <numerusform>Заполнение вниз %n ячеек</numerusform>
            <numerusform>Заполнение вниз %n ячеек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fill Down %n Cells</source>
        <translation>
            <numerusform>Заполнение вниз %n ячейки</numerusform>
            <numerusform>Заполнение вниз %n ячеек</numerusform>
            <numerusform>Заполнение вниз %n ячеек</numerusform>
        </translation>
    </message>
    <message>
        <source>Change Cells changes the selected cells of parameter columns: select some first</source>
        <translation>«Изменить ячейки» меняет выделенные ячейки столбцов параметров: сначала выделите их</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставить</translation>
    </message>
    <message>
        <source>Nothing pasted</source>
        <translation>Ничего не вставлено</translation>
    </message>
    <message numerus="yes">
        <source>Pasted %n row by ID</source>
        <translation>
            <numerusform>Вставлено строк по ID: %n</numerusform>
            <numerusform>Вставлено строк по ID: %n</numerusform>
            <numerusform>Вставлено строк по ID: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pasted %n rows by ID</source>
        <translation>
            <numerusform>Вставлено строк по ID: %n</numerusform>
            <numerusform>Вставлено строк по ID: %n</numerusform>
            <numerusform>Вставлено строк по ID: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pasted %n row by position</source>
        <translation>
            <numerusform>Вставлено строк по положению: %n</numerusform>
            <numerusform>Вставлено строк по положению: %n</numerusform>
            <numerusform>Вставлено строк по положению: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pasted %n rows by position</source>
        <translation>
            <numerusform>Вставлено строк по положению: %n</numerusform>
            <numerusform>Вставлено строк по положению: %n</numerusform>
            <numerusform>Вставлено строк по положению: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CStatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>Status message</source>
        <translation>Сообщение о состоянии</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Caps Lock on</source>
        <translation>Caps Lock включён</translation>
    </message>
    <message>
        <source>Caps Lock off</source>
        <translation>Caps Lock выключен</translation>
    </message>
    <message>
        <source>Num Lock on</source>
        <translation>Num Lock включён</translation>
    </message>
    <message>
        <source>Num Lock off</source>
        <translation>Num Lock выключен</translation>
    </message>
    <message>
        <source>Scroll Lock on</source>
        <translation>Scroll Lock включён</translation>
    </message>
    <message>
        <source>Scroll Lock off</source>
        <translation>Scroll Lock выключен</translation>
    </message>
    <message>
        <source>Size grip</source>
        <translation>Захват для изменения размера</translation>
    </message>
    <message>
        <source>Drag to change the window&apos;s size</source>
        <translation>Перетащите, чтобы изменить размер окна</translation>
    </message>
</context>
<context>
    <name>CToolBar</name>
    <message>
        <source>More buttons</source>
        <translation>Другие кнопки</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Edits the parameter file data/GameData/Data.set of a game installation.</source>
        <translation>Редактирует файл параметров data/GameData/Data.set установленной игры.</translation>
    </message>
    <message>
        <source>The language of the interface: en or ru (default: the system&apos;s).</source>
        <translation>Язык интерфейса: en или ru (по умолчанию — язык системы).</translation>
    </message>
    <message>
        <source>The game&apos;s installation folder (default: the folder of this program).</source>
        <translation>Папка установленной игры (по умолчанию — папка этой программы).</translation>
    </message>
    <message>
        <source>[game-folder]</source>
        <translation>[папка-игры]</translation>
    </message>
    <message>
        <source>The interface speaks no language %1: give en or ru.</source>
        <translation>Языка интерфейса %1 нет: укажите en или ru.</translation>
    </message>
</context>
<context>
    <name>GameFolder</name>
    <message>
        <source>Open Game Folder</source>
        <translation>Открыть папку игры</translation>
    </message>
    <message>
        <source>There is no data/GameData/Data.set in %1.
Choose the game&apos;s installation folder.</source>
        <translation>В %1 нет data/GameData/Data.set.
Выберите папку установленной игры.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>Takes effect at the next start</source>
        <translation>Действует со следующего запуска</translation>
    </message>
    <message>
        <source>&amp;System Language</source>
        <translation>&amp;Язык системы</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Reload	Ctrl+N</source>
        <translation>&amp;Перезагрузить	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open Game Folder...	Ctrl+O</source>
        <translation>&amp;Открыть папку игры...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Сохранить	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <source>&amp;Export </source>
        <translation>&amp;Экспорт </translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Импорт...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Отменить	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Повторить	Ctrl+Y</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Вырезать	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Копировать	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>Вст&amp;авить	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Найти...	Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>Reset &amp;Columns</source>
        <translation>Сбросить с&amp;толбцы</translation>
    </message>
    <message>
        <source>Compare with &amp;Backup</source>
        <translation>Сравнить с &amp;резервной копией</translation>
    </message>
    <message>
        <source>&amp;About program...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Fill &amp;Down	Ctrl+D</source>
        <translation>Заполнить &amp;вниз	Ctrl+D</translation>
    </message>
    <message>
        <source>C&amp;hange Cells...	Ctrl+M</source>
        <translation>&amp;Изменить ячейки...	Ctrl+M</translation>
    </message>
    <message>
        <source>Export for S&amp;preadsheet...</source>
        <translation>Экспорт для электронных &amp;таблиц...</translation>
    </message>
</context>
<context>
    <name>PasteReason</name>
    <message>
        <source>Nothing pasted: the Clipboard holds no text</source>
        <translation>Ничего не вставлено: в буфере обмена нет текста</translation>
    </message>
    <message>
        <source>Nothing pasted: the %1 rows from row %2 run past the last row, %3</source>
        <translation>Ничего не вставлено: строки (%1) от строки %2 выходят за последнюю строку, %3</translation>
    </message>
    <message>
        <source>Nothing pasted: the %1 columns from %2 run past the last column, %3</source>
        <translation>Ничего не вставлено: столбцы (%1) от «%2» выходят за последний столбец, «%3»</translation>
    </message>
    <message>
        <source>Nothing pasted: &quot;%1&quot; in row %2, %3: %4</source>
        <translation>Ничего не вставлено: «%1» в строке %2, %3: %4</translation>
    </message>
    <message>
        <source>Nothing pasted: the ID column is never changed</source>
        <translation>Ничего не вставлено: столбец ID не меняется</translation>
    </message>
    <message>
        <source>Nothing pasted: no row shown has the ID &quot;%1&quot; of pasted line %2</source>
        <translation>Ничего не вставлено: ни в одной показанной строке нет ID «%1» из вставленной строки %2</translation>
    </message>
    <message>
        <source>Nothing pasted: the ID &quot;%1&quot; of pasted line %2 is an earlier line&apos;s too</source>
        <translation>Ничего не вставлено: ID «%1» вставленной строки %2 уже был в строке выше</translation>
    </message>
</context>
<context>
    <name>RecordCells</name>
    <message>
        <source>Not in Data.set.bak</source>
        <translation>В Data.set.bak этой записи нет</translation>
    </message>
    <message>
        <source>In Data.set.bak: %1</source>
        <translation>В Data.set.bak: %1</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Сохранено: %1</translation>
    </message>
</context>
<context>
    <name>RecordCount</name>
    <message numerus="yes">
        <source>%1 record</source>
        <translation>
            <numerusform>%1 запись</numerusform>
            <numerusform>%1 записи</numerusform>
            <numerusform>%1 записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 records</source>
        <translation>
            <numerusform>Записи: %1</numerusform>
            <numerusform>Записи: %1</numerusform>
            <numerusform>Записи: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportGridPainter</name>
    <message>
        <source>There are no items to show in this view.</source>
        <translation>Здесь нечего показать.</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>lumEditor

lumEditor


lumEditor.Document
lumEditor Document</source>
        <translation>lumEditor

lumEditor


lumEditor.Document
Документ lumEditor</translation>
    </message>
    <message>
        <source>Restore original game parameters
Restore</source>
        <translation>Восстановить исходные параметры игры
Восстановить</translation>
    </message>
    <message>
        <source>Switch to the next tab
Next Tab</source>
        <translation>Перейти на следующую вкладку
Следующая вкладка</translation>
    </message>
    <message>
        <source>Switch to the previous tab
Previous Tab</source>
        <translation>Перейти на предыдущую вкладку
Предыдущая вкладка</translation>
    </message>
    <message>
        <source>Put the columns of this tab back as its .ini file lays them out
Reset Columns</source>
        <translation>Вернуть столбцы этой вкладки в порядок её файла .ini
Сбросить столбцы</translation>
    </message>
    <message>
        <source>9,999,999 records</source>
        <translation>9,999,999 записей</translation>
    </message>
    <message>
        <source>Mark the cells that differ from Data.set.bak instead of the saved file
Compare with Backup</source>
        <translation>Отмечать ячейки, отличающиеся от Data.set.bak, а не от сохранённого файла
Сравнить с резервной копией</translation>
    </message>
    <message>
        <source>DVK lumEditor</source>
        <translation>DVK lumEditor</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Reload data.set file
Reload</source>
        <translation>Перезагрузить файл data.set
Перезагрузить</translation>
    </message>
    <message>
        <source>Open the data file of another game folder
Open Game Folder</source>
        <translation>Открыть файл данных из папки другой игры
Открыть папку игры</translation>
    </message>
    <message>
        <source>Save data.set file
Save</source>
        <translation>Сохранить файл data.set
Сохранить</translation>
    </message>
    <message>
        <source>Export data to *.txt files
Export</source>
        <translation>Экспортировать данные в файлы *.txt
Экспорт</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Скопировать выделение в буфер обмена
Копировать</translation>
    </message>
    <message>
        <source>Cut is not offered: a cell of this file cannot be empty
Cut</source>
        <translation>Вырезание недоступно: ячейка этого файла не может быть пустой
Вырезать</translation>
    </message>
    <message>
        <source>Show only the rows that hold a text
Find</source>
        <translation>Показать только строки с заданным текстом
Найти</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Вставить содержимое буфера обмена
Вставить</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Отменить последнее действие
Отменить</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Повторить отменённое действие
Повторить</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Показать сведения о программе, номер версии и авторские права
О программе</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Выйти из программы с предложением сохранить данные
Выход</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Перейти к следующей области окна
Следующая область</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Вернуться к предыдущей области окна
Предыдущая область</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Показать или скрыть панель инструментов
Панель инструментов</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Показать или скрыть строку состояния
Строка состояния</translation>
    </message>
    <message>
        <source>Give the selected cells the value of an expression, such as round(x * 1.1)
Change Cells</source>
        <translation>Дать выделенным ячейкам значение выражения, например round(x * 1.1)
Изменить ячейки</translation>
    </message>
    <message>
        <source>Copy the top selected cell of each column into the selected cells below it
Fill Down</source>
        <translation>Скопировать верхнюю выделенную ячейку каждого столбца в выделенные ячейки под ней
Заполнить вниз</translation>
    </message>
    <message>
        <source>Export the tables into a folder as *.tsv files a spreadsheet opens right: UTF-8, a header row, hex after 0x
Export for Spreadsheet</source>
        <translation>Экспортировать таблицы в папку файлами *.tsv, которые электронная таблица открывает правильно: UTF-8, строка заголовков, шестнадцатеричные с 0x
Экспорт для электронных таблиц</translation>
    </message>
    <message>
        <source>Import the *.txt or *.tsv files of a folder back into the data, after a preview of what changes
Import</source>
        <translation>Импортировать файлы *.txt или *.tsv из папки обратно в данные, сначала показав, что изменится
Импорт</translation>
    </message>
</context>
</TS>
