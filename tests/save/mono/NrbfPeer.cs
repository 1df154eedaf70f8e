// Peer program for the save-codec interop tests and benchmark. It is compiled into an
// assembly named Assembly-CSharp so that its record classes carry the same library name
// as the game's. Values travel as text lines (see README.md next to this file).
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Yorrel.Json.Entity
{
    public enum PopLevel { LV1 = 1, LV2 = 2, LV3 = 3, LV4 = 4 }
}

namespace Yorrel.SaveData.Entity
{
    using Yorrel.Json.Entity;

    [Serializable] public struct Guchi { public int catchedCount; public bool isRead; public bool isReadOnDiary; }

    [Serializable] public struct Guest { public int catchedCount; public bool isRead; public bool isCompleted; public bool isEventShown; }

    [Serializable] public struct Balloon
    {
        public int guestId; public int guchiId; public float totalTime; public int price; public float posX; public float posY;
    }

    [Serializable] public class GuestSeat
    {
        public int Id; public int Energy; public int Pop; public int Collection; public int Charge;
        public float WaitingTime; public float StayTime; public bool IsFirstGuchiPop; public int ExitConversationGuchiId;
        public PopLevel FeelLv;
    }
}

namespace NrbfPeer
{
    using Yorrel.SaveData.Entity;
    using Yorrel.Json.Entity;

    static class Program
    {
        static int Main(string[] args)
        {
            try
            {
                string mode = args.Length > 0 ? args[0] : "";
                if (mode == "encode") { Lines(line => Encode(line)); return 0; }
                if (mode == "decode") { Lines(line => Decode(line)); return 0; }
                if (mode == "time" && args.Length > 1) { Time(int.Parse(args[1], CultureInfo.InvariantCulture)); return 0; }
                Console.Error.WriteLine("usage: NrbfPeer encode|decode|time N  (lines on stdin)");
                return 2;
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e.ToString());
                return 1;
            }
        }

        static void Lines(Func<string, string> f)
        {
            string line;
            var output = new StringBuilder();
            while ((line = Console.In.ReadLine()) != null)
            {
                if (line.Trim().Length == 0) continue;
                try { output.Append(f(line)); }
                catch (Exception e) { output.Append("ERR " + e.GetType().Name + ": " + e.Message.Replace('\n', ' ')); }
                output.Append('\n');
            }
            Console.Out.Write(output.ToString());
        }

        // ---- building graphs from value scripts ----

        class Tokens
        {
            readonly string[] _t; int _i;
            public Tokens(string line) { _t = line.Split(new[] { ' ', '\t' }, StringSplitOptions.RemoveEmptyEntries); }
            public bool More { get { return _i < _t.Length; } }
            public string Next() { return _t[_i++]; }
            public string Peek() { return _t[_i]; }
            public int Int() { return int.Parse(Next(), CultureInfo.InvariantCulture); }
            public bool Bool() { return Next() == "1"; }
            public float Float()
            {
                string s = Next();
                int bits = unchecked((int)uint.Parse(s.Substring(2), NumberStyles.HexNumber));
                return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
            }
        }

        static void SetField(object o, int value, params string[] names)
        {
            foreach (string n in names)
            {
                FieldInfo f = o.GetType().GetField(n, BindingFlags.NonPublic | BindingFlags.Instance);
                if (f != null) { f.SetValue(o, value); return; }
            }
            throw new InvalidOperationException("no field " + names[0]);
        }

        static int GetField(object o, params string[] names)
        {
            foreach (string n in names)
            {
                FieldInfo f = o.GetType().GetField(n, BindingFlags.NonPublic | BindingFlags.Instance);
                if (f == null) continue;
                object v = f.GetValue(o);
                if (v == null) return 0;
                if (v is Array) return ((Array)v).Length;
                return (int)v;
            }
            throw new InvalidOperationException("no field " + names[0]);
        }

        static Balloon ReadBalloon(Tokens t)
        {
            var b = new Balloon();
            b.guestId = t.Int(); b.guchiId = t.Int(); b.totalTime = t.Float(); b.price = t.Int(); b.posX = t.Float(); b.posY = t.Float();
            return b;
        }

        static GuestSeat ReadSeat(Tokens t)
        {
            if (t.Peek() == "null") { t.Next(); return null; }
            var s = new GuestSeat();
            s.Id = t.Int(); s.Energy = t.Int(); s.Pop = t.Int(); s.Collection = t.Int(); s.Charge = t.Int();
            s.WaitingTime = t.Float(); s.StayTime = t.Float(); s.IsFirstGuchiPop = t.Bool(); s.ExitConversationGuchiId = t.Int();
            s.FeelLv = (PopLevel)t.Int();
            return s;
        }

        static Guchi ReadGuchi(Tokens t) { var g = new Guchi(); g.catchedCount = t.Int(); g.isRead = t.Bool(); g.isReadOnDiary = t.Bool(); return g; }
        static Guest ReadGuest(Tokens t) { var g = new Guest(); g.catchedCount = t.Int(); g.isRead = t.Bool(); g.isCompleted = t.Bool(); g.isEventShown = t.Bool(); return g; }

        static List<T> ReadList<T>(Tokens t, Func<Tokens, T> item)
        {
            int capacity = t.Int();
            int version = t.Int();
            var list = new List<T>(capacity);
            while (t.More) list.Add(item(t));
            SetField(list, version, "_version", "version");
            return list;
        }

        // Tables are built by replaying operations, so that their slot order is the runtime's own:
        // "+k v…" Add, "=k v…" indexer set, "-k" Remove, "clear".
        static Dictionary<int, T> ReadDict<T>(Tokens t, Func<Tokens, T> value)
        {
            var d = new Dictionary<int, T>();
            while (t.More)
            {
                string op = t.Next();
                if (op == "clear") { d.Clear(); continue; }
                int key = int.Parse(op.Substring(1), CultureInfo.InvariantCulture);
                if (op[0] == '+') d.Add(key, value(t));
                else if (op[0] == '=') d[key] = value(t);
                else if (op[0] == '-') d.Remove(key);
                else throw new FormatException("bad op " + op);
            }
            return d;
        }

        static object Build(string line)
        {
            var t = new Tokens(line);
            string kind = t.Next();
            switch (kind)
            {
                case "null": return null;
                case "list-int": return ReadList(t, x => x.Int());
                case "list-balloon": return ReadList(t, ReadBalloon);
                case "list-guestseat": return ReadList(t, ReadSeat);
                case "dict-guchi": return ReadDict(t, ReadGuchi);
                case "dict-guest": return ReadDict(t, ReadGuest);
            }
            throw new FormatException("unknown kind " + kind);
        }

        // The same rule as the game's writer: Base64 of the whole MemoryStream buffer.
        static string Serialize(object graph)
        {
            var ms = new MemoryStream();
            new BinaryFormatter().Serialize(ms, graph);
            return Convert.ToBase64String(ms.GetBuffer());
        }

        static object Deserialize(string base64)
        {
            var ms = new MemoryStream(Convert.FromBase64String(base64));
            return new BinaryFormatter().Deserialize(ms);
        }

        static string Encode(string line) { return Serialize(Build(line)); }

        // ---- dumping graphs as canonical value lines ----

        static string F(float f) { return "0x" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }
        static string B(bool b) { return b ? "1" : "0"; }

        static string Decode(string line)
        {
            string[] parts = line.Split(new[] { ' ' }, 2);
            object o = Deserialize(parts.Length > 1 ? parts[1] : "");
            string kind = parts[0];
            if (o == null) return "null";
            var sb = new StringBuilder();
            if (kind == "list-int" && o is List<int>)
            {
                var l = (List<int>)o;
                sb.Append("list-int " + l.Capacity + " " + GetField(l, "_version", "version"));
                foreach (int v in l) sb.Append(" " + v);
            }
            else if (kind == "list-balloon" && o is List<Balloon>)
            {
                var l = (List<Balloon>)o;
                sb.Append("list-balloon " + l.Capacity + " " + GetField(l, "_version", "version"));
                foreach (Balloon b in l)
                    sb.Append(" " + b.guestId + " " + b.guchiId + " " + F(b.totalTime) + " " + b.price + " " + F(b.posX) + " " + F(b.posY));
            }
            else if (kind == "list-guestseat" && o is List<GuestSeat>)
            {
                var l = (List<GuestSeat>)o;
                sb.Append("list-guestseat " + l.Capacity + " " + GetField(l, "_version", "version"));
                foreach (GuestSeat s in l)
                {
                    if (s == null) { sb.Append(" null"); continue; }
                    sb.Append(" " + s.Id + " " + s.Energy + " " + s.Pop + " " + s.Collection + " " + s.Charge + " " + F(s.WaitingTime) + " " +
                              F(s.StayTime) + " " + B(s.IsFirstGuchiPop) + " " + s.ExitConversationGuchiId + " " + (int)s.FeelLv);
                }
            }
            else if (kind == "dict-guchi" && o is Dictionary<int, Guchi>)
            {
                var d = (Dictionary<int, Guchi>)o;
                sb.Append("dict-guchi " + GetField(d, "_version", "version") + " " + GetField(d, "_buckets", "buckets"));
                foreach (var kv in d)
                    sb.Append(" " + kv.Key + " " + kv.Value.catchedCount + " " + B(kv.Value.isRead) + " " + B(kv.Value.isReadOnDiary));
            }
            else if (kind == "dict-guest" && o is Dictionary<int, Guest>)
            {
                var d = (Dictionary<int, Guest>)o;
                sb.Append("dict-guest " + GetField(d, "_version", "version") + " " + GetField(d, "_buckets", "buckets"));
                foreach (var kv in d)
                    sb.Append(" " + kv.Key + " " + kv.Value.catchedCount + " " + B(kv.Value.isRead) + " " + B(kv.Value.isCompleted) + " " +
                              B(kv.Value.isEventShown));
            }
            else
            {
                throw new InvalidCastException("root is " + o.GetType().FullName + ", wanted " + kind);
            }
            return sb.ToString();
        }

        // ---- timing: encode and decode every graph of the input once per iteration ----

        static void Time(int iterations)
        {
            var graphs = new List<object>();
            string line;
            while ((line = Console.In.ReadLine()) != null)
                if (line.Trim().Length > 0) graphs.Add(Build(line));
            var texts = new string[graphs.Count];
            for (int i = 0; i < graphs.Count; i++) { texts[i] = Serialize(graphs[i]); Deserialize(texts[i]); }  // warm-up
            var watch = System.Diagnostics.Stopwatch.StartNew();
            for (int n = 0; n < iterations; n++)
                for (int i = 0; i < graphs.Count; i++)
                    Deserialize(Serialize(graphs[i]));
            watch.Stop();
            double ns = watch.Elapsed.TotalMilliseconds * 1e6 / Math.Max(1, iterations);
            Console.Out.WriteLine("ns_per_iteration " + ns.ToString("F0", CultureInfo.InvariantCulture));
        }
    }
}
