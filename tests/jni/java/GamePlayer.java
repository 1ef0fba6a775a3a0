package lastsip.test;

// Stands in for the host's player class: the game reads its static currentActivity.
public class GamePlayer {
    public static Object currentActivity = new HostActivity();
}
