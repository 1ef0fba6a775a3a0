package lastsip.test;

// Stands in for the host activity: it records what the game called.
public class HostActivity {
    public static StringBuilder calls = new StringBuilder();

    public void ADShowNative() { calls.append("ADShowNative;"); }

    public void ADShowAward(String award) { calls.append("ADShowAward(").append(award).append(");"); }

    public void ADShowQuit() { throw new IllegalStateException("the host failed"); }

    // The host answers a settings request with a message to a named object.
    public void ScriptsCallChannel() { HostMessages.SendMessage("AndroidInfo", "CallChannel", "mail@x\\true"); }

    public static String Calls() { return calls.toString(); }
}
