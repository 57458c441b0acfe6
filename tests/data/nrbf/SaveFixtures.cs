// Reference side of the save-file tests, compiled with mcs into an assembly named
// Assembly-CSharp so that its records carry the same type and library names as the game's.
//   mono Assembly-CSharp.exe fixtures DIR   writes sample.gd and big.gd with .NET's
//                                           BinaryFormatter, each with a .json beside it
//   mono Assembly-CSharp.exe dump FILE      reads FILE with BinaryFormatter, prints JSON
//   mono Assembly-CSharp.exe bench STAGES FILE N
//                                           writes a save of STAGES random stages to FILE,
//                                           then decodes and re-encodes it N times in
//                                           memory and prints decode_ms=... encode_ms=...
//                                           (medians), as savetool bench does for ours
// The JSON has the shape savetool dump prints.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public enum UnlockType { None = 0, Gold = 1, Gem = 2, Ads = 3, Star = 4, All = 9999 }

[Serializable]
public enum Step {
    NONE = -1, BOOK_COVER = 0, SEALS = 4, COLOR_PAPER = 10, TEXTURE_CARD = 11,
    MAIN_POSTER = 12, STICKER = 13, TAPE = 14, TEXT_PAPER = 15, DECORATE = 16, GIF = 17
}

[Serializable]
public class ItemInfoSave {
    public string name;
    public bool isFree = true;
    public int index;
}

[Serializable]
public class StageStepData {
    public int index;
    public Step step;
    public List<ItemInfoSave> itemInfos = new List<ItemInfoSave>();
}

[Serializable]
public class SaveData {
    public string name;
    public string id;
    public string idThumb;
    public int index;
    public string description;
    public UnlockType unlockType = UnlockType.Star;
    public int unlockPrice = 1;
    public bool isUnlocked;
    public bool isSelected;
    public int count;
    public int countHit;
    public int unlockPay;
}

[Serializable]
public class StageData : SaveData {
    public int level;
    public int successCount;
    public string background;
    public List<StageStepData> saveStep;
}

[Serializable]
public class UserData {}

[Serializable]
public class GameData {
    public UserData user = new UserData();
    public List<StageData> stages = new List<StageData>();
    public int typeMap = -1;
    public bool isSetupRemoteConfig;
}

public static class SaveFixtures {
    static readonly Step[] Steps = {
        Step.NONE, Step.BOOK_COVER, Step.SEALS, Step.COLOR_PAPER, Step.TEXTURE_CARD,
        Step.MAIN_POSTER, Step.STICKER, Step.TAPE, Step.TEXT_PAPER, Step.DECORATE, Step.GIF
    };
    static readonly UnlockType[] Unlocks = {
        UnlockType.None, UnlockType.Gold, UnlockType.Gem, UnlockType.Ads, UnlockType.Star,
        UnlockType.All
    };
    static readonly string[] Words = {
        "Level_", "Tom's Diary", "ngày", "日記", "дневник", "", "a\"b\\c", "tab\there", "🌸"
    };

    public static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "fixtures") return Fixtures(args[1]);
            if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
            if (args.Length == 4 && args[0] == "bench")
                return Bench(int.Parse(args[1]), args[2], int.Parse(args[3]));
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: fixtures DIR | dump FILE | bench STAGES FILE N");
        return 2;
    }

    static int Fixtures(string dir) {
        Directory.CreateDirectory(dir);
        Save(Path.Combine(dir, "sample"), Sample());
        Save(Path.Combine(dir, "big"), RandomData(new Random(7), 300));
        return 0;
    }

    static int Bench(int stages, string file, int runs) {
        using (var s = File.Create(file))
            new BinaryFormatter().Serialize(s, RandomData(new Random(7), stages));
        byte[] bytes = File.ReadAllBytes(file);
        var decode = new List<double>();
        var encode = new List<double>();
        for (int i = 0; i < runs; ++i) {
            var clock = System.Diagnostics.Stopwatch.StartNew();
            var data = (GameData)new BinaryFormatter().Deserialize(new MemoryStream(bytes));
            decode.Add(clock.Elapsed.TotalMilliseconds);
            clock.Restart();
            new BinaryFormatter().Serialize(new MemoryStream(bytes.Length), data);
            encode.Add(clock.Elapsed.TotalMilliseconds);
        }
        Console.WriteLine("decode_ms=" + Median(decode).ToString("0.###") +
                          " encode_ms=" + Median(encode).ToString("0.###"));
        return 0;
    }

    static double Median(List<double> ms) {
        ms.Sort();
        return ms[ms.Count / 2];
    }

    static int Dump(string file) {
        GameData data;
        using (var s = File.OpenRead(file)) data = (GameData)new BinaryFormatter().Deserialize(s);
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        stdout.Write(Json(data));
        stdout.Flush();
        return 0;
    }

    static void Save(string stem, GameData data) {
        using (var s = File.Create(stem + ".gd")) new BinaryFormatter().Serialize(s, data);
        File.WriteAllText(stem + ".json", Json(data), new UTF8Encoding(false));
    }

    // Three unlocked stages, the second selected and left unfinished; one null list, null
    // and shared texts, and lists grown by Add so that their arrays have empty slots.
    static GameData Sample() {
        var g = new GameData();
        string shared = "Level_2";
        for (int i = 0; i < 3; ++i) {
            var s = new StageData();
            s.level = i + 1;
            s.index = i;
            s.name = i == 1 ? shared : "Level_" + (i + 1);
            s.id = i == 1 ? shared : "Level_" + (i + 1);
            s.idThumb = i == 2 ? null : "thumb_" + i;
            s.description = i == 0 ? "Tom's Diary — ngày 日記" : null;
            s.background = i == 1 ? "bg_cream" : null;
            s.unlockType = i == 2 ? UnlockType.All : UnlockType.Star;
            s.unlockPrice = i * 2;
            s.isUnlocked = true;
            s.isSelected = i == 1;
            s.successCount = i == 0 ? 3 : 0;
            s.count = i;
            s.countHit = -i;
            s.unlockPay = 1000 * i;
            if (i == 1) {
                s.saveStep = new List<StageStepData>();
                var cover = new StageStepData();
                cover.index = 0;
                cover.step = Step.BOOK_COVER;
                for (int k = 0; k < 5; ++k) {
                    var info = new ItemInfoSave();
                    info.name = "cover_" + k;
                    info.isFree = k != 3;
                    info.index = k;
                    cover.itemInfos.Add(info);
                }
                s.saveStep.Add(cover);
                var paper = new StageStepData();
                paper.index = 1;
                paper.step = Step.COLOR_PAPER;
                paper.itemInfos = null;
                s.saveStep.Add(paper);
            }
            g.stages.Add(s);
        }
        g.typeMap = -1;
        return g;
    }

    static string Text(Random r) {
        if (r.Next(6) == 0) return null;
        return Words[r.Next(Words.Length)] + r.Next(100000);
    }

    static GameData RandomData(Random r, int count) {
        var g = new GameData();
        g.user = r.Next(4) == 0 ? null : new UserData();
        g.typeMap = r.Next(int.MinValue, int.MaxValue);
        g.isSetupRemoteConfig = r.Next(2) == 0;
        for (int i = 0; i < count; ++i) {
            var s = new StageData();
            s.level = r.Next(int.MinValue, int.MaxValue);
            s.successCount = r.Next(100);
            s.background = Text(r);
            s.name = Text(r);
            s.id = r.Next(3) == 0 ? s.name : Text(r);
            s.idThumb = Text(r);
            s.index = i;
            s.description = Text(r);
            s.unlockType = Unlocks[r.Next(Unlocks.Length)];
            s.unlockPrice = r.Next(-5, 500);
            s.isUnlocked = r.Next(2) == 0;
            s.isSelected = r.Next(2) == 0;
            s.count = r.Next();
            s.countHit = r.Next();
            s.unlockPay = r.Next();
            if (r.Next(3) != 0) {
                s.saveStep = new List<StageStepData>();
                int steps = r.Next(6);
                for (int k = 0; k < steps; ++k) {
                    var st = new StageStepData();
                    st.index = k;
                    st.step = Steps[r.Next(Steps.Length)];
                    if (r.Next(8) == 0) st.itemInfos = null;
                    else {
                        int items = r.Next(12);
                        for (int n = 0; n < items; ++n) {
                            var info = new ItemInfoSave();
                            info.name = Text(r);
                            info.isFree = r.Next(2) == 0;
                            info.index = n;
                            st.itemInfos.Add(info);
                        }
                    }
                    s.saveStep.Add(st);
                }
            }
            g.stages.Add(s);
        }
        return g;
    }

    static string Json(GameData g) {
        var b = new StringBuilder();
        b.Append("{\"user\":").Append(g.user == null ? "null" : "{}");
        b.Append(",\"stages\":");
        if (g.stages == null) b.Append("null");
        else {
            b.Append('[');
            for (int i = 0; i < g.stages.Count; ++i) {
                if (i > 0) b.Append(',');
                Stage(b, g.stages[i]);
            }
            b.Append(']');
        }
        b.Append(",\"typeMap\":").Append(g.typeMap);
        b.Append(",\"isSetupRemoteConfig\":").Append(g.isSetupRemoteConfig ? "true" : "false");
        b.Append("}\n");
        return b.ToString();
    }

    static void Stage(StringBuilder b, StageData s) {
        b.Append("{\"level\":").Append(s.level);
        b.Append(",\"successCount\":").Append(s.successCount);
        b.Append(",\"background\":"); Str(b, s.background);
        b.Append(",\"saveStep\":");
        if (s.saveStep == null) b.Append("null");
        else {
            b.Append('[');
            for (int i = 0; i < s.saveStep.Count; ++i) {
                if (i > 0) b.Append(',');
                var st = s.saveStep[i];
                b.Append("{\"index\":").Append(st.index);
                b.Append(",\"step\":").Append((int)st.step);
                b.Append(",\"itemInfos\":");
                if (st.itemInfos == null) b.Append("null");
                else {
                    b.Append('[');
                    for (int k = 0; k < st.itemInfos.Count; ++k) {
                        if (k > 0) b.Append(',');
                        var info = st.itemInfos[k];
                        b.Append("{\"name\":"); Str(b, info.name);
                        b.Append(",\"isFree\":").Append(info.isFree ? "true" : "false");
                        b.Append(",\"index\":").Append(info.index).Append('}');
                    }
                    b.Append(']');
                }
                b.Append('}');
            }
            b.Append(']');
        }
        b.Append(",\"name\":"); Str(b, s.name);
        b.Append(",\"id\":"); Str(b, s.id);
        b.Append(",\"idThumb\":"); Str(b, s.idThumb);
        b.Append(",\"index\":").Append(s.index);
        b.Append(",\"description\":"); Str(b, s.description);
        b.Append(",\"unlockType\":").Append((int)s.unlockType);
        b.Append(",\"unlockPrice\":").Append(s.unlockPrice);
        b.Append(",\"isUnlocked\":").Append(s.isUnlocked ? "true" : "false");
        b.Append(",\"isSelected\":").Append(s.isSelected ? "true" : "false");
        b.Append(",\"count\":").Append(s.count);
        b.Append(",\"countHit\":").Append(s.countHit);
        b.Append(",\"unlockPay\":").Append(s.unlockPay);
        b.Append('}');
    }

    static void Str(StringBuilder b, string s) {
        if (s == null) { b.Append("null"); return; }
        b.Append('"');
        foreach (char c in s) {
            if (c == '"') b.Append("\\\"");
            else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.Append("\\u").Append(((int)c).ToString("x4"));
            else b.Append(c);
        }
        b.Append('"');
    }
}
