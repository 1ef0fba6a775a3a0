package lastsip.test;

// The native entry through which the host hands messages to the game.
public class HostMessages {
    public static native void SendMessage(String object, String method, String text);
}
