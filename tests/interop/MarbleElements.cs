// The save-file records declared as the game's earlier builds declared them, so that the platform's own
// binary formatter can write reference files and read ours. Compile into an assembly named
// MarbleElements (mcs -out:MarbleElements.exe); run.sh does it.
//
//   mono MarbleElements.exe write DIR         writes every named state below as DIR/<name>.dat
//   mono MarbleElements.exe dump KIND FILE    reads FILE (KIND dflt, plyr or hnts) and prints it
//
// The states must be built by the very same list operations as in nrbf_interop.cpp: capacity and the
// modification counter are part of the bytes. This runtime's list leaves stale values in the slots a
// Clear or RemoveAt frees, where our lists (and the game's files) hold zeros, so the states only free
// slots that already hold zero.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum ElementTypes { EARTH = 0, WATER = 1, AIR = 2, FIRE = 3, STONE = 4, FUN = 5 }
public enum ElementStatus { LOCKED = 0, OPEN = 1, COMPLETED = 2 }
public enum LevelStatus { LOCKED = 0, CURRENT = 1, COMPLETED = 2, SKIPPED = 3 }
public enum RateStatus { LATER = 0, COMPLETED = 1 }

namespace QEN
{
    [Serializable]
    public class DefaultData
    {
        public int VERSION = -1;
        public bool IS_SOUND_ON = true;
        public bool IS_MUSIC_ON = true;
        public bool IS_TUTORIAL_SHOWED = false;
        public bool IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = false;
        public bool IS_PANEL_INFO_SHOWED = false;
        public RateStatus RATE_STATUS = RateStatus.LATER;
        public ElementTypes RATE_SHOW_ELEMENT = ElementTypes.EARTH;
    }

    [Serializable]
    public class PlayerData
    {
        public List<ElementStatus> ELEMENT_STATUSES = new List<ElementStatus>();
        public List<LevelStatus> LEVEL_STATUSES_EARTH = new List<LevelStatus>();
        public List<LevelStatus> LEVEL_STATUSES_WATER = new List<LevelStatus>();
        public List<LevelStatus> LEVEL_STATUSES_AIR = new List<LevelStatus>();
        public List<LevelStatus> LEVEL_STATUSES_FIRE = new List<LevelStatus>();
    }

    [Serializable]
    public class HintsData
    {
        public List<int> USED_HINTS_EARTH = new List<int>();
        public List<int> USED_HINTS_WATER = new List<int>();
        public List<int> USED_HINTS_AIR = new List<int>();
        public List<int> USED_HINTS_FIRE = new List<int>();
    }
}

static class Interop
{
    const int LEVELS = 20;

    static QEN.DefaultData FirstDefault()
    {
        var d = new QEN.DefaultData();
        d.VERSION = 0;
        return d;
    }

    static QEN.PlayerData FirstPlayer()
    {
        var p = new QEN.PlayerData();
        for (int e = 0; e < 6; e++) p.ELEMENT_STATUSES.Add(ElementStatus.LOCKED);
        p.ELEMENT_STATUSES[0] = ElementStatus.OPEN;
        for (int i = 0; i < LEVELS; i++)
        {
            p.LEVEL_STATUSES_EARTH.Add(LevelStatus.LOCKED);
            p.LEVEL_STATUSES_WATER.Add(LevelStatus.LOCKED);
            p.LEVEL_STATUSES_AIR.Add(LevelStatus.LOCKED);
            p.LEVEL_STATUSES_FIRE.Add(LevelStatus.LOCKED);
        }
        p.LEVEL_STATUSES_EARTH[0] = LevelStatus.CURRENT;
        return p;
    }

    static QEN.HintsData FirstHints()
    {
        var h = new QEN.HintsData();
        for (int i = 0; i < LEVELS; i++)
        {
            h.USED_HINTS_EARTH.Add(0);
            h.USED_HINTS_WATER.Add(0);
            h.USED_HINTS_AIR.Add(0);
            h.USED_HINTS_FIRE.Add(0);
        }
        return h;
    }

    // The game's padding on reading: every list shorter than its count grown by Add of the default.
    static void Pad<T>(List<T> list, int count)
    {
        while (list.Count < count) list.Add(default(T));
    }

    static void PadPlayer(QEN.PlayerData p)
    {
        Pad(p.ELEMENT_STATUSES, 6);
        Pad(p.LEVEL_STATUSES_EARTH, LEVELS);
        Pad(p.LEVEL_STATUSES_WATER, LEVELS);
        Pad(p.LEVEL_STATUSES_AIR, LEVELS);
        Pad(p.LEVEL_STATUSES_FIRE, LEVELS);
    }

    static void PadHints(QEN.HintsData h)
    {
        Pad(h.USED_HINTS_EARTH, LEVELS);
        Pad(h.USED_HINTS_WATER, LEVELS);
        Pad(h.USED_HINTS_AIR, LEVELS);
        Pad(h.USED_HINTS_FIRE, LEVELS);
    }

    static QEN.PlayerData ShortPlayer()
    {
        var p = new QEN.PlayerData();
        for (int e = 0; e < 4; e++) p.ELEMENT_STATUSES.Add(e == 0 ? ElementStatus.COMPLETED : ElementStatus.OPEN);
        for (int i = 0; i < 10; i++)
        {
            p.LEVEL_STATUSES_EARTH.Add(LevelStatus.COMPLETED);
            p.LEVEL_STATUSES_WATER.Add(i == 0 ? LevelStatus.CURRENT : LevelStatus.LOCKED);
        }
        for (int i = 0; i < 21; i++) p.LEVEL_STATUSES_AIR.Add(LevelStatus.SKIPPED);
        return p;
    }

    static QEN.HintsData ShortHints()
    {
        var h = new QEN.HintsData();
        for (int i = 0; i < 10; i++) h.USED_HINTS_EARTH.Add(i);
        h.USED_HINTS_WATER.Add(2);
        return h;
    }

    static Dictionary<string, object> States()
    {
        var s = new Dictionary<string, object>();
        s["dflt_first"] = FirstDefault();
        s["dflt_new"] = new QEN.DefaultData();
        var changed = FirstDefault();
        changed.IS_SOUND_ON = false;
        changed.IS_MUSIC_ON = false;
        changed.IS_TUTORIAL_SHOWED = true;
        changed.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = true;
        changed.IS_PANEL_INFO_SHOWED = true;
        changed.RATE_STATUS = RateStatus.COMPLETED;
        changed.RATE_SHOW_ELEMENT = ElementTypes.FIRE;
        s["dflt_changed"] = changed;
        var mixed = FirstDefault();
        mixed.VERSION = 123456789;
        mixed.IS_MUSIC_ON = false;
        mixed.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = true;
        mixed.RATE_SHOW_ELEMENT = ElementTypes.AIR;
        s["dflt_mixed"] = mixed;
        var unnamed = FirstDefault();
        unnamed.RATE_STATUS = (RateStatus)2;
        unnamed.RATE_SHOW_ELEMENT = (ElementTypes)6;
        s["dflt_unnamed"] = unnamed;

        s["plyr_first"] = FirstPlayer();
        s["plyr_new"] = new QEN.PlayerData();
        var progress = FirstPlayer();
        for (int i = 0; i < LEVELS; i++)
            progress.LEVEL_STATUSES_EARTH[i] = (i == 4 || i == 11) ? LevelStatus.SKIPPED : LevelStatus.COMPLETED;
        progress.LEVEL_STATUSES_EARTH[4] = LevelStatus.COMPLETED;
        progress.ELEMENT_STATUSES[0] = ElementStatus.COMPLETED;
        progress.ELEMENT_STATUSES[1] = ElementStatus.OPEN;
        progress.LEVEL_STATUSES_WATER[0] = LevelStatus.CURRENT;
        progress.LEVEL_STATUSES_WATER[0] = LevelStatus.CURRENT;
        progress.LEVEL_STATUSES_WATER[1] = LevelStatus.SKIPPED;
        progress.LEVEL_STATUSES_WATER[2] = LevelStatus.CURRENT;
        s["plyr_progress"] = progress;
        var done = FirstPlayer();
        for (int e = 0; e < 6; e++) done.ELEMENT_STATUSES[e] = ElementStatus.COMPLETED;
        for (int i = 0; i < LEVELS; i++)
        {
            done.LEVEL_STATUSES_EARTH[i] = LevelStatus.COMPLETED;
            done.LEVEL_STATUSES_WATER[i] = LevelStatus.COMPLETED;
            done.LEVEL_STATUSES_AIR[i] = LevelStatus.COMPLETED;
            done.LEVEL_STATUSES_FIRE[i] = LevelStatus.SKIPPED;
        }
        s["plyr_all_done"] = done;
        var edited = FirstPlayer();
        for (int i = 0; i < LEVELS; i++) edited.LEVEL_STATUSES_FIRE.Add(LevelStatus.COMPLETED);
        edited.LEVEL_STATUSES_AIR[5] = LevelStatus.SKIPPED;
        edited.LEVEL_STATUSES_AIR.RemoveAt(5);
        edited.LEVEL_STATUSES_AIR.Insert(0, LevelStatus.COMPLETED);
        edited.LEVEL_STATUSES_WATER.Clear();
        edited.ELEMENT_STATUSES.Add(ElementStatus.COMPLETED);
        edited.ELEMENT_STATUSES.Add(ElementStatus.OPEN);
        edited.ELEMENT_STATUSES.Add(ElementStatus.LOCKED);
        s["plyr_edited"] = edited;
        var unnamedLevels = FirstPlayer();
        unnamedLevels.ELEMENT_STATUSES[1] = (ElementStatus)3;
        unnamedLevels.LEVEL_STATUSES_EARTH[1] = (LevelStatus)4;
        unnamedLevels.LEVEL_STATUSES_EARTH[2] = (LevelStatus)(-1);
        unnamedLevels.LEVEL_STATUSES_FIRE[19] = (LevelStatus)int.MinValue;
        s["plyr_unnamed"] = unnamedLevels;
        s["plyr_short"] = ShortPlayer();
        var padded = ShortPlayer();
        PadPlayer(padded);
        s["plyr_short_padded"] = padded;

        s["hnts_first"] = FirstHints();
        s["hnts_new"] = new QEN.HintsData();
        var hints = FirstHints();
        hints.USED_HINTS_AIR[5] = hints.USED_HINTS_AIR[5] + 1;
        hints.USED_HINTS_AIR[5] = hints.USED_HINTS_AIR[5] + 1;
        for (int k = 0; k < 3; k++) hints.USED_HINTS_EARTH[3] = hints.USED_HINTS_EARTH[3] + 1;
        hints.USED_HINTS_FIRE[19] = 7;
        hints.USED_HINTS_WATER[0] = 0;
        s["hnts_progress"] = hints;
        var hedited = FirstHints();
        hedited.USED_HINTS_EARTH.Clear();
        for (int k = 0; k < 13; k++) hedited.USED_HINTS_WATER.Add(5);
        hedited.USED_HINTS_AIR.RemoveAt(0);
        hedited.USED_HINTS_FIRE[0] = int.MaxValue;
        hedited.USED_HINTS_FIRE[1] = -5;
        hedited.USED_HINTS_FIRE[2] = int.MinValue;
        s["hnts_edited"] = hedited;
        s["hnts_short"] = ShortHints();
        var hpadded = ShortHints();
        PadHints(hpadded);
        s["hnts_short_padded"] = hpadded;
        return s;
    }

    static string DumpList<T>(string name, List<T> list)
    {
        var version = (int)typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(list);
        var sb = new StringBuilder();
        sb.Append(name).Append(" capacity ").Append(list.Capacity).Append(" size ").Append(list.Count)
          .Append(" version ").Append(version).Append(" items");
        foreach (T item in list) sb.Append(' ').Append(Convert.ToInt32(item));
        return sb.ToString();
    }

    static string Dump(object o)
    {
        var sb = new StringBuilder();
        if (o is QEN.DefaultData)
        {
            var d = (QEN.DefaultData)o;
            sb.Append("QEN.DefaultData\n");
            sb.Append("VERSION ").Append(d.VERSION).Append('\n');
            sb.Append("IS_SOUND_ON ").Append(d.IS_SOUND_ON ? 1 : 0).Append('\n');
            sb.Append("IS_MUSIC_ON ").Append(d.IS_MUSIC_ON ? 1 : 0).Append('\n');
            sb.Append("IS_TUTORIAL_SHOWED ").Append(d.IS_TUTORIAL_SHOWED ? 1 : 0).Append('\n');
            sb.Append("IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED ").Append(d.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED ? 1 : 0).Append('\n');
            sb.Append("IS_PANEL_INFO_SHOWED ").Append(d.IS_PANEL_INFO_SHOWED ? 1 : 0).Append('\n');
            sb.Append("RATE_STATUS ").Append((int)d.RATE_STATUS).Append('\n');
            sb.Append("RATE_SHOW_ELEMENT ").Append((int)d.RATE_SHOW_ELEMENT).Append('\n');
        }
        else if (o is QEN.PlayerData)
        {
            var p = (QEN.PlayerData)o;
            sb.Append("QEN.PlayerData\n");
            sb.Append(DumpList("ELEMENT_STATUSES", p.ELEMENT_STATUSES)).Append('\n');
            sb.Append(DumpList("LEVEL_STATUSES_EARTH", p.LEVEL_STATUSES_EARTH)).Append('\n');
            sb.Append(DumpList("LEVEL_STATUSES_WATER", p.LEVEL_STATUSES_WATER)).Append('\n');
            sb.Append(DumpList("LEVEL_STATUSES_AIR", p.LEVEL_STATUSES_AIR)).Append('\n');
            sb.Append(DumpList("LEVEL_STATUSES_FIRE", p.LEVEL_STATUSES_FIRE)).Append('\n');
        }
        else if (o is QEN.HintsData)
        {
            var h = (QEN.HintsData)o;
            sb.Append("QEN.HintsData\n");
            sb.Append(DumpList("USED_HINTS_EARTH", h.USED_HINTS_EARTH)).Append('\n');
            sb.Append(DumpList("USED_HINTS_WATER", h.USED_HINTS_WATER)).Append('\n');
            sb.Append(DumpList("USED_HINTS_AIR", h.USED_HINTS_AIR)).Append('\n');
            sb.Append(DumpList("USED_HINTS_FIRE", h.USED_HINTS_FIRE)).Append('\n');
        }
        return sb.ToString();
    }

    static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write")
        {
            Directory.CreateDirectory(args[1]);
            foreach (var state in States())
            {
                using (var file = File.Create(Path.Combine(args[1], state.Key + ".dat")))
                    new BinaryFormatter().Serialize(file, state.Value);
            }
            return 0;
        }
        if (args.Length == 3 && args[0] == "dump")
        {
            var expected = args[1] == "dflt" ? typeof(QEN.DefaultData)
                         : args[1] == "plyr" ? typeof(QEN.PlayerData) : typeof(QEN.HintsData);
            object o;
            using (var file = File.OpenRead(args[2]))
                o = new BinaryFormatter().Deserialize(file);
            if (o.GetType() != expected)
            {
                Console.WriteLine("ERROR root is " + o.GetType().FullName);
                return 1;
            }
            Console.Write(Dump(o));
            return 0;
        }
        Console.Error.WriteLine("usage: MarbleElements.exe write DIR | dump dflt|plyr|hnts FILE");
        return 2;
    }
}
