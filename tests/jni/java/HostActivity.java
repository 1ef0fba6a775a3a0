package lastsip.test;

// Stands in for the host activity: it records what the game called.
public class HostActivity {
    public static StringBuilder calls = new StringBuilder();

    public void ADShowNative() { calls.append("ADShowNative;"); }

    public void ADShowAward(String award) { calls.append("ADShowAward(").append(award).append(");"); }

    public void ADShowQuit() { throw new IllegalStateException("the host failed"); }

    // The host answers a settings request with a message to a named object.
    public void ScriptsCallChannel() { HostMessages.SendMessage("AndroidInfo", "CallChannel", "mail@x\\true"); }

    // Texts past ASCII both ways: a NUL, an emoji (a surrogate pair) and Chinese.
    public static final String kText = "a\u0000b\uD83C\uDF75\u676F";

    public void ScriptsSendText() { HostMessages.SendMessage("AndroidInfo", "CallChannel", kText); }

    public void CompareText(String text) { calls.append(kText.equals(text) ? "same;" : "different;"); }

    public static String Calls() { return calls.toString(); }
}
