<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Orvelsimホール</source>
        <translation>Orvelsim Hall</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Orvelsim 開発チーム</source>
        <translation>Copyright (C) 2026 the Orvelsim team</translation>
    </message>
    <message>
        <source>Orvelsim 開発チーム</source>
        <translation>The Orvelsim team</translation>
    </message>
    <message>
        <source>Orvelsimのページ</source>
        <translation>Orvelsim web page</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>シミュレーション結果</source>
        <translation>Simulation result</translation>
    </message>
    <message>
        <source>PLAY情報</source>
        <translation>Plays</translation>
    </message>
    <message>
        <source>BB情報</source>
        <translation>BBs</translation>
    </message>
    <message>
        <source>モード移行契機</source>
        <translation>Mode changes</translation>
    </message>
    <message>
        <source>小役出現率</source>
        <translation>Minor prizes</translation>
    </message>
    <message>
        <source>モード別滞在率</source>
        <translation>Mode stays</translation>
    </message>
    <message>
        <source>継続モード抽選率</source>
        <translation>Continuation</translation>
    </message>
    <message>
        <source>設定判別</source>
        <translation>Setting estimate</translation>
    </message>
    <message>
        <source>小役出現表示</source>
        <translation>Mark minor prizes</translation>
    </message>
    <message>
        <source>2枚チェリー</source>
        <translation>Cherry 2</translation>
    </message>
    <message>
        <source>4枚チェリー</source>
        <translation>Cherry 4</translation>
    </message>
    <message>
        <source>スイカA</source>
        <translation>Melon A</translation>
    </message>
    <message>
        <source>スイカB</source>
        <translation>Melon B</translation>
    </message>
    <message>
        <source>チャンス目</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>判別の根拠</source>
        <translation>Evidence</translation>
    </message>
    <message>
        <source>遊技者に見えるすべて</source>
        <translation>All a player sees</translation>
    </message>
    <message>
        <source>通常ゲームの小役のみ</source>
        <translation>Minor prizes only</translation>
    </message>
    <message>
        <source>事後確率</source>
        <translation>Posterior</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>●：実際のモード（シミュレータだけが知る値。遊技者には見えません）</source>
        <translation>●: the true mode (known only to the simulator; a player cannot see it)</translation>
    </message>
</context>
<context>
    <name>HallWindow</name>
    <message>
        <source>Play数</source>
        <translation>Plays</translation>
    </message>
    <message>
        <source>更新間隔</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>精</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>粗</source>
        <translation>Coarse</translation>
    </message>
    <message>
        <source>ホール収支</source>
        <translation>Hall balance</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>設定(&amp;E)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>開始(&amp;G)</source>
        <translation>S&amp;tart</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>台数設定(&amp;N)</source>
        <translation>&amp;Number of Seats…</translation>
    </message>
    <message>
        <source>多日シミュレーション(&amp;M)…</source>
        <translation>&amp;Multi-Day Simulation…</translation>
    </message>
    <message>
        <source>ウインドウを全て閉じる(&amp;C)</source>
        <translation>&amp;Close All Windows</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>取扱説明書(&amp;C)</source>
        <translation>User &amp;Manual</translation>
    </message>
    <message>
        <source>JWordのインストール</source>
        <translation>Install JWord</translation>
    </message>
    <message>
        <source>ホームページ</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>広告</source>
        <translation>Advertisement</translation>
    </message>
    <message>
        <source>解析表示</source>
        <translation>Show Analysis</translation>
    </message>
    <message>
        <source>台設定</source>
        <translation>Seat Settings…</translation>
    </message>
</context>
<context>
    <name>SeatCountDialog</name>
    <message>
        <source>台数設定</source>
        <translation>Number of Seats</translation>
    </message>
    <message>
        <source>シミュレーションする台数を設定してください。</source>
        <translation>Set the number of seats to simulate.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SeatDialog</name>
    <message>
        <source>1番台設定</source>
        <translation>Seat 1 Settings</translation>
    </message>
    <message>
        <source>台の設定をしてください。</source>
        <translation>Set up the seat.</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>稼働率</source>
        <translation>Operating rate</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>orvel::AnalysisWindow</name>
    <message>
        <source>スランプグラフ</source>
        <translation>Slump graph</translation>
    </message>
    <message>
        <source>ボーナス間Play数</source>
        <translation>Plays between bonuses</translation>
    </message>
</context>
<context>
    <name>orvel::ApplicationTitle</name>
    <message>
        <source>Orvelsimホール</source>
        <translation>Orvelsim Hall</translation>
    </message>
</context>
<context>
    <name>orvel::BonusBarChart</name>
    <message>
        <source>スランプグラフ</source>
        <translation>Slump graph</translation>
    </message>
    <message>
        <source>ボーナス回数</source>
        <translation>Bonus no.</translation>
    </message>
    <message>
        <source>Play数</source>
        <translation>Plays</translation>
    </message>
</context>
<context>
    <name>orvel::ChartPicture</name>
    <message>
        <source>&apos;%1&apos; に書き込めません（%2）。</source>
        <translation>&apos;%1&apos; cannot be written (%2).</translation>
    </message>
    <message>
        <source>画像として保存…</source>
        <translation>Save as Picture…</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>画像として保存</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>PNG画像 (*.png);;SVG画像 (*.svg)</source>
        <translation>PNG picture (*.png);;SVG picture (*.svg)</translation>
    </message>
</context>
<context>
    <name>orvel::CoreTexts</name>
    <message>
        <source>番台</source>
        <translation>Seat</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>稼働率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>PLAY数1</source>
        <translation>Plays</translation>
    </message>
    <message>
        <source>PLAY数2</source>
        <translation>Since BB</translation>
    </message>
    <message>
        <source>初当り数</source>
        <translation>First hits</translation>
    </message>
    <message>
        <source>BB数</source>
        <translation>BBs</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>差メダル</source>
        <translation>Medal diff.</translation>
    </message>
    <message>
        <source>収支(円)</source>
        <translation>Yen</translation>
    </message>
    <message>
        <source>ハマリ</source>
        <translation>Drought</translation>
    </message>
    <message>
        <source>低確</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>高確</source>
        <translation>High</translation>
    </message>
    <message>
        <source>前兆</source>
        <translation>Precursor</translation>
    </message>
    <message>
        <source>7揃い</source>
        <translation>7 aligned</translation>
    </message>
    <message>
        <source>Orvel揃い</source>
        <translation>Orvel aligned</translation>
    </message>
    <message>
        <source>継続A</source>
        <translation>Cont. A</translation>
    </message>
    <message>
        <source>継続B</source>
        <translation>Cont. B</translation>
    </message>
    <message>
        <source>継続C</source>
        <translation>Cont. C</translation>
    </message>
    <message>
        <source>継続D</source>
        <translation>Cont. D</translation>
    </message>
    <message>
        <source>2枚チェリー</source>
        <translation>Cherry 2</translation>
    </message>
    <message>
        <source>4枚チェリー</source>
        <translation>Cherry 4</translation>
    </message>
    <message>
        <source>4チェリー</source>
        <translation>Cherry 4</translation>
    </message>
    <message>
        <source>スイカA</source>
        <translation>Melon A</translation>
    </message>
    <message>
        <source>スイカB</source>
        <translation>Melon B</translation>
    </message>
    <message>
        <source>リプレイA</source>
        <translation>Replay A</translation>
    </message>
    <message>
        <source>リプレイB</source>
        <translation>Replay B</translation>
    </message>
    <message>
        <source>ベル</source>
        <translation>Bell</translation>
    </message>
    <message>
        <source>チャンス目</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>ハズレ</source>
        <translation>Miss</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>標準偏差</source>
        <translation>Std. deviation</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Lowest</translation>
    </message>
    <message>
        <source>中央値</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Highest</translation>
    </message>
    <message>
        <source>台数</source>
        <translation>Seats</translation>
    </message>
    <message>
        <source>ゲーム数</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>機械割</source>
        <translation>Payout rate</translation>
    </message>
    <message>
        <source>初当り確率</source>
        <translation>First-hit odds</translation>
    </message>
    <message>
        <source>ボーナス確率</source>
        <translation>Bonus odds</translation>
    </message>
    <message>
        <source>終わった日はありません。</source>
        <translation>No day was finished.</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダがありません</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>アクセスが拒否されました</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>この操作は許されていません</source>
        <translation>the operation is not permitted</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限を超えました</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダです</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>途中にフォルダでないものがあります</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>the place is read-only</translation>
    </message>
    <message>
        <source>同じ名前のものがすでにあります</source>
        <translation>something of that name exists already</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>読み書きの途中で装置のエラーが起きました</source>
        <translation>a device error occurred while reading or writing</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>リンクが多すぎるか、循環しています</source>
        <translation>too many links, or a loop of links</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>it is in use</translation>
    </message>
    <message>
        <source>フォルダが空ではありません</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>ホールファイル</source>
        <translation>The hall file</translation>
    </message>
    <message>
        <source>値の後に余分な文字があります</source>
        <translation>there are extra characters after a value</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています</source>
        <translation>the file ends too early</translation>
    </message>
    <message>
        <source>入れ子が深すぎます</source>
        <translation>the nesting is too deep</translation>
    </message>
    <message>
        <source>キーの文字列がありません</source>
        <translation>a key string is missing</translation>
    </message>
    <message>
        <source>項目が多すぎます</source>
        <translation>there are too many items</translation>
    </message>
    <message>
        <source>値として読めない文字があります</source>
        <translation>there is a character that cannot be read as a value</translation>
    </message>
    <message>
        <source>数の書き方が正しくありません</source>
        <translation>a number is not written correctly</translation>
    </message>
    <message>
        <source>数が大きすぎます</source>
        <translation>a number is too large</translation>
    </message>
    <message>
        <source>\u の後に16進数4桁がありません</source>
        <translation>\u is not followed by 4 hexadecimal digits</translation>
    </message>
    <message>
        <source>文字列が閉じていません</source>
        <translation>a string is not closed</translation>
    </message>
    <message>
        <source>文字列の中に制御文字があります</source>
        <translation>a string holds a control character</translation>
    </message>
    <message>
        <source>文字列の中にUTF-8として正しくないバイトがあります</source>
        <translation>a string holds bytes that are not valid UTF-8</translation>
    </message>
    <message>
        <source>サロゲートの後半がありません</source>
        <translation>the second half of a surrogate pair is missing</translation>
    </message>
    <message>
        <source>サロゲートの前半がありません</source>
        <translation>the first half of a surrogate pair is missing</translation>
    </message>
    <message>
        <source>文字列の中に正しくないエスケープがあります</source>
        <translation>a string holds an invalid escape</translation>
    </message>
    <message>
        <source>ホールファイルの中身がJSONのオブジェクトではありません。</source>
        <translation>The hall file does not hold a JSON object.</translation>
    </message>
    <message>
        <source>Orvelsimホールのファイルではありません（&quot;format&quot; が &quot;orvelhall&quot; ではありません）。</source>
        <translation>This is not an Orvelsim Hall file (&quot;format&quot; is not &quot;orvelhall&quot;).</translation>
    </message>
    <message>
        <source>&quot;playCount&quot;：Play数は、1から2147483647の整数にしてください。</source>
        <translation>&quot;playCount&quot;: Plays must be a whole number from 1 to 2147483647.</translation>
    </message>
    <message>
        <source>&quot;updateInterval&quot;：更新間隔は、1からPlay数までの整数にしてください。</source>
        <translation>&quot;updateInterval&quot;: the refresh interval must be a whole number from 1 to Plays.</translation>
    </message>
    <message>
        <source>&quot;seed&quot;：シードは、0から4294967295の整数か null にしてください。</source>
        <translation>&quot;seed&quot;: the seed must be a whole number from 0 to 4294967295, or null.</translation>
    </message>
    <message>
        <source>&quot;seats&quot; が配列ではありません。</source>
        <translation>&quot;seats&quot; is not an array.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>設定：%1</source>
        <translation>Setting: %1</translation>
    </message>
    <message>
        <source>総プレイ数：%1&#x3000;BB終了からのプレイ数：%2
BB初当り数：%3&#x3000;BB数：%4
BB確率：1/%5  継続数平均：%6
収支：%7円</source>
        <translation>Plays: %1   Since the last BB: %2
First hits: %3   BBs: %4
BB odds: 1/%5   Average chain: %6
Balance: %7 yen</translation>
    </message>
    <message>
        <source>%1枚</source>
        <translation>%1 medals</translation>
    </message>
    <message>
        <source>%1日中%2日</source>
        <translation>%2 of %1 days</translation>
    </message>
    <message>
        <source>ホールが負けた日はありません（%1）。</source>
        <translation>The hall lost on no day (%1).</translation>
    </message>
    <message>
        <source>ホールは毎日負けました（%1）。</source>
        <translation>The hall lost every day (%1).</translation>
    </message>
    <message>
        <source>ホールが負けた日は%1（%2）、およそ%3日に1日です。</source>
        <translation>The hall lost on %1 (%2): about one day in %3.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a whole number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は浮動小数点数ではありません</source>
        <translation>&apos;%1&apos; is not a number</translation>
    </message>
    <message>
        <source>…（全 %1 バイト）</source>
        <translation>… (%1 bytes in all)</translation>
    </message>
    <message>
        <source>%1行%2列</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>%1番台（%2）</source>
        <translation>Seat %1 (%2)</translation>
    </message>
    <message>
        <source>ホールファイルのJSONが正しくありません（%1）：値が多すぎます（台数が多すぎるか、余計な値があります）。</source>
        <translation>The hall file’s JSON is not valid (%1): too many values (too many seats, or values that do not belong).</translation>
    </message>
    <message>
        <source>ホールファイルのJSONが正しくありません（%1）：%2。</source>
        <translation>The hall file’s JSON is not valid (%1): %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; がありません</source>
        <translation>&apos;%1&apos; is missing</translation>
    </message>
    <message>
        <source>キー &quot;%1&quot; が二度あります</source>
        <translation>the key &quot;%1&quot; appears twice</translation>
    </message>
    <message>
        <source>%1に &quot;%2&quot; がありません。</source>
        <translation>%1 has no &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1に知らない項目 &quot;%2&quot; があります。</source>
        <translation>%1 has an unknown item &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>台数が多すぎます：%1 台（%2 台まで）。</source>
        <translation>Too many seats: %1 (at most %2).</translation>
    </message>
    <message>
        <source>ホールファイルの版 %1 には対応していません（対応している版は %2）。</source>
        <translation>Hall file version %1 is not supported (the supported version is %2).</translation>
    </message>
    <message>
        <source>%1がオブジェクトではありません。</source>
        <translation>%1 is not an object.</translation>
    </message>
    <message>
        <source>%1：設定は、1から6にしてください。</source>
        <translation>%1: the setting must be 1 to 6.</translation>
    </message>
    <message>
        <source>%1：稼働率は文字列（&quot;0.5&quot; など）にしてください。</source>
        <translation>%1: the rate must be a string (such as &quot;0.5&quot;).</translation>
    </message>
    <message>
        <source>%1：%2。</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>ファイル &apos;%1&apos; を開けません：%2</source>
        <translation>The file &apos;%1&apos; cannot be opened: %2</translation>
    </message>
    <message>
        <source>ファイル &apos;%1&apos; を開けません。</source>
        <translation>The file &apos;%1&apos; cannot be opened.</translation>
    </message>
    <message>
        <source>ファイル &apos;%1&apos; を読めません。</source>
        <translation>The file &apos;%1&apos; cannot be read.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます：%1 バイト（ホールファイルは %2 バイトまで）。</source>
        <translation>The file is too large: %1 bytes (a hall file has at most %2 bytes).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; に書き込めません：%2。</source>
        <translation>&apos;%1&apos; cannot be written: %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; に書き込めません：%2。フォルダ &apos;%3&apos; は前のままです。</source>
        <translation>&apos;%1&apos; cannot be written: %2. The folder &apos;%3&apos; is as it was.</translation>
    </message>
    <message>
        <source>フォルダ &apos;%1&apos; には別の実行が書き込んでいます。終わるのを待つか、別のフォルダにしてください。</source>
        <translation>Another run is writing to the folder &apos;%1&apos;. Wait for it to finish, or choose another folder.</translation>
    </message>
    <message>
        <source>フォルダ &apos;%1&apos; を作れません：%2</source>
        <translation>The folder &apos;%1&apos; cannot be made: %2</translation>
    </message>
    <message>
        <source>BB確率</source>
        <translation>BB odds</translation>
    </message>
    <message>
        <source>平均連チャン</source>
        <translation>Average chain</translation>
    </message>
    <message>
        <source>差枚/Play</source>
        <translation>Medal difference/Play</translation>
    </message>
    <message>
        <source>天井到達率</source>
        <translation>Ceiling reached</translation>
    </message>
    <message>
        <source>ハズレ(ベル)</source>
        <translation>Miss (bell)</translation>
    </message>
    <message>
        <source>実測</source>
        <translation>Observed</translation>
    </message>
    <message>
        <source>事後確率</source>
        <translation>Posterior</translation>
    </message>
    <message>
        <source>Play数</source>
        <translation>Plays</translation>
    </message>
    <message>
        <source>遊技者に見えるすべて（小役、連チャンの時期・種類・BB数）</source>
        <translation>All a player sees (minor prizes; the chains’ timing, kind and BBs)</translation>
    </message>
    <message>
        <source>通常ゲームの小役のみ</source>
        <translation>Minor prizes only</translation>
    </message>
    <message>
        <source>記録はリセットの直後から始まります</source>
        <translation>a log starts right after a reset</translation>
    </message>
    <message>
        <source>前の行から続いていません</source>
        <translation>it does not follow the row before</translation>
    </message>
    <message>
        <source>この行は、前の行からは、どの設定でも起こりえません。</source>
        <translation>No setting can give this row after the rows before it.</translation>
    </message>
    <message>
        <source>連チャンが来るまで打ち、次のPlayに続けて来る連チャンもすべて打って、連チャンのないPlayを1回打ったらやめる</source>
        <translation>play until a chain comes, play on through every chain that follows in the next Play, and quit after one Play without a chain</translation>
    </message>
    <message>
        <source>設定%1</source>
        <translation>Setting %1</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>この台の期待値&#x3000;%1（%2）</source>
        <translation>Expected value: %1 (%2)</translation>
    </message>
    <message>
        <source>実測／設定%1の解析値&#x3000;初当り %2／%3&#x3000;BB %4／%5&#x3000;機械割 %6／%7</source>
        <translation>Observed vs setting %1:  First hit %2 vs %3   BB %4 vs %5   Payout rate %6 vs %7</translation>
    </message>
    <message>
        <source>%1 行目：%2</source>
        <translation>Row %1: %2</translation>
    </message>
    <message>
        <source>bbKind %1 はボーナスの種類（0～2）ではありません。</source>
        <translation>bbKind %1 is not a bonus kind (0 to 2).</translation>
    </message>
    <message>
        <source>chainCount %1 が負です。</source>
        <translation>chainCount %1 is negative.</translation>
    </message>
    <message>
        <source>lastKoyaku %1 は小役の番号（0～9）ではありません。</source>
        <translation>lastKoyaku %1 is not a minor-prize code (0 to 9).</translation>
    </message>
    <message>
        <source>連チャンの行（bbKind %1）の chainCount が 0 です。</source>
        <translation>A chain row (bbKind %1) has chainCount 0.</translation>
    </message>
    <message>
        <source>連チャンのない行（bbKind 0）の chainCount が %1 です。</source>
        <translation>A row without a chain (bbKind 0) has chainCount %1.</translation>
    </message>
    <message>
        <source>連チャンの行（bbKind %1）の lastKoyaku が 99 ではなく %2 です。</source>
        <translation>A chain row (bbKind %1) has lastKoyaku %2, not 99.</translation>
    </message>
    <message>
        <source>%1 が %2 ではなく %3 です（%4）。</source>
        <translation>%1 is %3, not %2 (%4).</translation>
    </message>
</context>
<context>
    <name>orvel::ErrorBox</name>
    <message>
        <source>メモリが足りません</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>orvel::FiguresPage</name>
    <message>
        <source>設定%1</source>
        <translation>Setting %1</translation>
    </message>
    <message>
        <source>モード別滞在率：設定(&amp;L)</source>
        <translation>Mode shares: &amp;Setting</translation>
    </message>
</context>
<context>
    <name>orvel::FiguresWindow</name>
    <message>
        <source>解析値</source>
        <translation>Exact Figures</translation>
    </message>
    <message>
        <source>期待値</source>
        <translation>Expected Value</translation>
    </message>
</context>
<context>
    <name>orvel::HallChart</name>
    <message>
        <source>ホール収支</source>
        <translation>Hall balance</translation>
    </message>
    <message>
        <source>play</source>
        <translation>play</translation>
    </message>
    <message>
        <source>Medal</source>
        <translation>Medal</translation>
    </message>
</context>
<context>
    <name>orvel::HallFiles</name>
    <message>
        <source>Orvelsimホール (*.orvelhall)</source>
        <translation>Orvelsim hall (*.orvelhall)</translation>
    </message>
    <message>
        <source>ホールを開く(&amp;O)…</source>
        <translation>&amp;Open Hall…</translation>
    </message>
    <message>
        <source>ホールを保存(&amp;S)…</source>
        <translation>&amp;Save Hall…</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;F)</source>
        <translation>Recent &amp;Files</translation>
    </message>
    <message>
        <source>乱数シード(&amp;R)…</source>
        <translation>&amp;Random Seed…</translation>
    </message>
    <message>
        <source>エクスポート(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>台の一覧（CSV）(&amp;T)…</source>
        <translation>Seat &amp;Table (CSV)…</translation>
    </message>
    <message>
        <source>全台のプレイ記録（CSV、フォルダへ）(&amp;P)…</source>
        <translation>Every Seat’s &amp;Play Log (CSV, to a Folder)…</translation>
    </message>
    <message>
        <source>ホール収支のグラフ（PNG/SVG）(&amp;G)…</source>
        <translation>Hall Balance &amp;Graph (PNG/SVG)…</translation>
    </message>
    <message>
        <source>ホールの設定が変更されています。保存しますか？</source>
        <translation>The hall’s set-up has changed. Save it?</translation>
    </message>
    <message>
        <source>%1 の変更を保存しますか？</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>破棄(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>ホール</source>
        <translation>hall</translation>
    </message>
    <message>
        <source>設定を保存できません（%1 に書き込めません）。
最近使ったファイルの一覧は、プログラムを終えると元に戻ります。</source>
        <translation>The settings cannot be saved (%1 cannot be written).
The list of recent files goes back to what it was when the program ends.</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>ホールを開く</source>
        <translation>Open Hall</translation>
    </message>
    <message>
        <source>%1 を開けません。
%2</source>
        <translation>%1 cannot be opened.
%2</translation>
    </message>
    <message>
        <source>Play数が正しくないため保存できません。</source>
        <translation>The hall cannot be saved: Plays is not valid.</translation>
    </message>
    <message>
        <source>台の一覧をCSVで保存</source>
        <translation>Save the Seat Table as CSV</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>台の一覧</source>
        <translation>seats</translation>
    </message>
    <message>
        <source>プレイ記録を保存するフォルダ</source>
        <translation>Folder for the Play Logs</translation>
    </message>
    <message>
        <source>ホール収支のグラフを保存</source>
        <translation>Save the Hall Balance Graph</translation>
    </message>
    <message>
        <source>PNG画像 (*.png);;SVG画像 (*.svg)</source>
        <translation>PNG picture (*.png);;SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>ホール収支</source>
        <translation>Hall balance</translation>
    </message>
</context>
<context>
    <name>orvel::HallRun</name>
    <message>
        <source>メモリが足りません。シミュレーションを停止しました。
%1 台 × %2 ゲームの記録には約 %3 必要です（1台1ゲームにつき 32 バイト）。
リセットしてメモリを空けるか、Play数か台数を減らしてください。</source>
        <translation>There is not enough memory. The simulation has stopped.
The logs of %1 seats × %2 games need about %3 (32 bytes a seat a game).
Reset to free memory, or lower the plays or the number of seats.</translation>
    </message>
    <message>
        <source>メモリが足りません。
%1 台 × %2 ゲームの記録には約 %3 必要で（1台1ゲームにつき 32 バイト）、解析ウィンドウなどに約 %4 を残しますが、使えるメモリは約 %5 です。
Play数か台数を減らしてください。</source>
        <translation>There is not enough memory.
The logs of %1 seats × %2 games need about %3 (32 bytes a seat a game), and about %4 is kept for the analysis windows and the rest, but only about %5 is free.
Lower the plays or the number of seats.</translation>
    </message>
</context>
<context>
    <name>orvel::HallWindow</name>
    <message>
        <source>シミュレーション実行中・・・</source>
        <translation>Simulation running</translation>
    </message>
    <message>
        <source>シミュレーション停止</source>
        <translation>Simulation stopped</translation>
    </message>
    <message>
        <source>シミュレーション完了</source>
        <translation>Simulation complete</translation>
    </message>
    <message>
        <source>Orvel&#x3000;%1番台</source>
        <translation>Orvel seat %1</translation>
    </message>
    <message>
        <source>最後の実行の乱数シード（ファイル → 乱数シードで固定できます）</source>
        <translation>The random seed of the last run (File → Random Seed fixes it)</translation>
    </message>
    <message>
        <source>解析値(&amp;A)</source>
        <translation>Exact &amp;Figures</translation>
    </message>
    <message>
        <source>表示言語 / Language(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>%1番台</source>
        <translation>Seat %1</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>メモリが足りないため、%1番台の解析ウィンドウを開けません。
開くには約 %2 必要ですが、使えるメモリは約 %3 です（ほかに %4 を残しておきます）。
リセットしてメモリを空けるか、Play数か台数を減らしてください。</source>
        <translation>There is not enough memory to open the analysis window of seat %1.
It needs about %2, but only about %3 is free (%4 is kept in reserve besides).
Reset to free memory, or lower the plays or the number of seats.</translation>
    </message>
    <message>
        <source>シード：%1</source>
        <translation>Seed: %1</translation>
    </message>
    <message>
        <source>シード：時計</source>
        <translation>Seed: clock</translation>
    </message>
    <message>
        <source>更新間隔が不正です。</source>
        <translation>The refresh interval is not valid.</translation>
    </message>
    <message>
        <source>Play数は、1以上にしてください。</source>
        <translation>Plays must be 1 or more.</translation>
    </message>
    <message>
        <source>%1番台設定</source>
        <translation>Seat %1 Settings</translation>
    </message>
    <message>
        <source>取扱説明書を開けませんでした（開くブラウザが見つかりません）。
取扱説明書は %1 です。</source>
        <translation>The user manual could not be opened (no browser was found to open it).
The manual is %1.</translation>
    </message>
    <message>
        <source>取扱説明書が見つかりません。
%1 にあるはずのファイルです。</source>
        <translation>The user manual was not found.
It should be the file %1.</translation>
    </message>
    <message>
        <source>設定を保存できません（%1 に書き込めません）。
表示言語は変わりません。</source>
        <translation>The settings cannot be saved (%1 cannot be written).
The display language stays as it was.</translation>
    </message>
    <message>
        <source>表示言語を英語にしました。次にOrvelsimホールを起動したときから英語で表示します。</source>
        <translation>The display language is now English. Orvelsim Hall will be shown in English from its next start.</translation>
    </message>
    <message>
        <source>表示言語を日本語にしました。次にOrvelsimホールを起動したときから日本語で表示します。</source>
        <translation>The display language is now Japanese. Orvelsim Hall will be shown in Japanese from its next start.</translation>
    </message>
</context>
<context>
    <name>orvel::ListCsv</name>
    <message>
        <source>CSVで保存…</source>
        <translation>Save as CSV…</translation>
    </message>
    <message>
        <source>CSVで保存</source>
        <translation>Save as CSV</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
</context>
<context>
    <name>orvel::PlayLists</name>
    <message>
        <source>PLAY数</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>PLAY数2</source>
        <translation>Since BB</translation>
    </message>
    <message>
        <source>絵柄</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>メダル数</source>
        <translation>Medals</translation>
    </message>
    <message>
        <source>終了移行</source>
        <translation>Mode after</translation>
    </message>
    <message>
        <source>獲得メダル</source>
        <translation>Medals won</translation>
    </message>
</context>
<context>
    <name>orvel::PlayValuePage</name>
    <message>
        <source>ヤメ時ルール：%1。</source>
        <translation>Quit rule: %1.</translation>
    </message>
    <message>
        <source>天井期待値</source>
        <translation>Expected value</translation>
    </message>
    <message>
        <source>ゲーム数（前の連チャンからのPlay数）</source>
        <translation>Games (Plays since the last chain)</translation>
    </message>
    <message>
        <source>期待差枚</source>
        <translation>Expected medal difference</translation>
    </message>
    <message>
        <source>設定%1</source>
        <translation>Setting %1</translation>
    </message>
    <message>
        <source>天井（%1ゲーム）</source>
        <translation>Ceiling (%1 games)</translation>
    </message>
    <message>
        <source>ヤメ時：連チャン後、連チャンのないPlayを1回打ってから、さらにPlay数だけ打ったときの期待差枚
（その間に連チャンが来たらヤメ時ルールどおり）</source>
        <translation>When to quit: the expected medal difference of playing on as many Plays as the first column says, after a chain and one Play without a chain
(a chain that comes meanwhile is played by the quit rule)</translation>
    </message>
    <message>
        <source>ヤメ時</source>
        <translation>When to quit</translation>
    </message>
</context>
<context>
    <name>orvel::RateTablePage</name>
    <message>
        <source>絵柄</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>出現回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>出現率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>出現率(1/X)</source>
        <translation>Rate (1/X)</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>滞在プレイ数</source>
        <translation>Plays</translation>
    </message>
    <message>
        <source>滞在率</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>滞在率(1/X)</source>
        <translation>Share (1/X)</translation>
    </message>
    <message>
        <source>継続モード</source>
        <translation>Cont. mode</translation>
    </message>
    <message>
        <source>抽選回数</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>抽選率</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>抽選率(1/X)</source>
        <translation>Share (1/X)</translation>
    </message>
</context>
<context>
    <name>orvel::SeatCountDialog</name>
    <message>
        <source>台数は、0から1000にしてください。</source>
        <translation>The number of seats must be 0 to 1000.</translation>
    </message>
</context>
<context>
    <name>orvel::SeatDialog</name>
    <message>
        <source>設定は、1から6にしてください。</source>
        <translation>The setting must be 1 to 6.</translation>
    </message>
</context>
<context>
    <name>orvel::SeedDialog</name>
    <message>
        <source>乱数シード</source>
        <translation>Random Seed</translation>
    </message>
    <message>
        <source>シミュレーションの乱数の始まりを選んでください。</source>
        <translation>Choose where the simulation’s random numbers start.</translation>
    </message>
    <message>
        <source>時計から（開始のたびに違う結果）(&amp;C)</source>
        <translation>From the &amp;clock (a different result every start)</translation>
    </message>
    <message>
        <source>シードを固定（同じ結果をもう一度）(&amp;F)</source>
        <translation>&amp;Fixed seed (the same result again)</translation>
    </message>
    <message>
        <source>0～4294967295。orvelsim-cli の --seed と同じ結果になります。</source>
        <translation>0 to 4294967295. Gives the same result as orvelsim-cli --seed.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>シードは、0から4294967295の整数にしてください。</source>
        <translation>The seed must be a whole number from 0 to 4294967295.</translation>
    </message>
</context>
<context>
    <name>orvel::SettingEstimatePage</name>
    <message>
        <source>判別の根拠：%1 (Alt+E)</source>
        <translation>Evidence: %1 (Alt+E)</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>推定</source>
        <translation>Est.</translation>
    </message>
    <message>
        <source>実際</source>
        <translation>●</translation>
    </message>
    <message>
        <source>事後確率</source>
        <translation>Posterior</translation>
    </message>
    <message>
        <source>続かない行の前までの推定です</source>
        <translation>Estimated up to the row that does not follow</translation>
    </message>
</context>
<context>
    <name>orvel::SlumpChart</name>
    <message>
        <source>スランプグラフ</source>
        <translation>Slump graph</translation>
    </message>
    <message>
        <source>play</source>
        <translation>play</translation>
    </message>
    <message>
        <source>Medal</source>
        <translation>Medal</translation>
    </message>
    <message>
        <source>滞在モード</source>
        <translation>Mode</translation>
    </message>
</context>
<context>
    <name>orvel::StartOptions</name>
    <message>
        <source>--lang の後に表示言語（ja か en）を指定してください。</source>
        <translation>Give the display language after --lang: ja or en.</translation>
    </message>
    <message>
        <source>--lang &apos;%1&apos; は使えません。ja（日本語）か en（英語）を指定してください。</source>
        <translation>--lang &apos;%1&apos; is not a language of the program. Give ja (Japanese) or en (English).</translation>
    </message>
</context>
<context>
    <name>orvel::StudyWindow</name>
    <message>
        <source>多日シミュレーション</source>
        <translation>Multi-Day Simulation</translation>
    </message>
    <message>
        <source>日数(&amp;D)</source>
        <translation>&amp;Days</translation>
    </message>
    <message>
        <source>開始(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>中止(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>1日のホール収支</source>
        <translation>Hall balance a day</translation>
    </message>
    <message>
        <source>1日のホール収支の分布</source>
        <translation>Hall balance a day: distribution</translation>
    </message>
    <message>
        <source>日数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>ホール収支(枚)</source>
        <translation>Hall balance (medals)</translation>
    </message>
    <message>
        <source>&#x3000;設定%1×%2台</source>
        <translation>, %2 on setting %1</translation>
    </message>
    <message>
        <source>ホール：%1台&#x3000;1日 %2ゲーム</source>
        <translation>Hall: %1 seats, %2 games a day</translation>
    </message>
    <message>
        <source>シード %1</source>
        <translation>Seed %1</translation>
    </message>
    <message>
        <source>シード：開始時の時刻</source>
        <translation>Seed: the time of the start</translation>
    </message>
    <message>
        <source>日数は、1から%1にしてください。</source>
        <translation>Days must be 1 to %1.</translation>
    </message>
    <message>
        <source>%1 / %2日</source>
        <translation>%1 / %2 days</translation>
    </message>
    <message>
        <source>実行中です…</source>
        <translation>Running…</translation>
    </message>
    <message>
        <source>&#x3000;残り %1</source>
        <translation>, %1 left</translation>
    </message>
    <message>
        <source>（中止、途中まで）</source>
        <translation> (cancelled, partial)</translation>
    </message>
    <message>
        <source>&#x3000;完了</source>
        <translation>, complete</translation>
    </message>
    <message>
        <source>%1日</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>日数を決めて「開始」を押してください。</source>
        <translation>Choose the days and press Start.</translation>
    </message>
</context>
<context>
    <name>orvel::ZoomChartView</name>
    <message>
        <source>・マウスで範囲指定して拡大できます。右クリックでドラッグしてスクロールできます。</source>
        <translation>· Drag a box with the mouse to zoom in; drag with the right button to scroll.</translation>
    </message>
</context>
</TS>
