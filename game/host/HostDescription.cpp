/*
 * Fills the engine's host settings with this game's own names. Desktop pairs each answer text with
 * the object and method that receive it, next to the names of the host calls; Phone sets the
 * player class alone and leaves the other options at their defaults.
 */
#include "game/host/HostDescription.h"

engine::DesktopHost::Settings HostDescription::Desktop() {
    engine::DesktopHost::Settings s;
    s.quitCall = "ADShowQuit";
    s.channelCall = "ScriptsCallChannel";
    s.companyCall = "ADGetCompany";
    s.privacyCall = "ShowPrivacy";
    s.rewardCall = "ADShowAward";
    s.moreFunCall = "ADShowMoreExciting";
    s.channelObject = "AndroidInfo";
    s.channelMethod = "CallChannel";
    // Each doubled backslash in the literal is one in the text, so single backslashes part the
    // mail address and the seven flags.
    s.channel = "support@lastsip.example\\true\\true\\true\\false\\true\\true\\true";
    s.companyObject = "MoreGameCtrl";
    s.companyMethod = "SetCompany";
    s.company = "1/4/2";
    s.privacyObject = "PrivacyPage";
    s.privacyMethod = "Open";
    s.rewardObject = "AdStandIn";
    s.rewardMethod = "Play";
    return s;
}

engine::JniHostBridge::Options HostDescription::Phone() {
    engine::JniHostBridge::Options o;
    o.playerClass = "com/lastsip/player/GamePlayer";
    return o;
}
