// Applications of an application object group: codes 1-430, with gaps
// where a code names no application.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

// Maps application codes to the names that VYNconfig_object_group_app_stringize prints through the
// `applications` table. The code is written in each row and is not its position: "http" is code 7
// in the seventh row, but after the gap at 22 "pops" is code 23 in the twenty-second. Gaps
// therefore need no filler rows. Codes are a stored format, so a new application takes an unused
// number and existing rows keep theirs; renumbering would make stored groups print as other
// applications. After 248 the codes are sparse: 298, 370, then 422 to 430.
inline constexpr row application_rows[] = {
    {1, "ftp-control"}, {2, "pop"}, {3, "smtp"}, {4, "imap"}, {5, "dns"}, {6, "ipp"}, {7, "http"}, {8, "mdns"},
    {9, "ntp"}, {10, "netbios"}, {11, "nfs"}, {12, "ssdp"}, {13, "bgp"}, {14, "snmp"}, {15, "xdmcp"},
    {16, "smb"}, {17, "syslog"}, {18, "dhcp"}, {19, "postgresql"}, {20, "mysql"}, {21, "ms-outlook"},
    {23, "pops"}, {26, "ntop"}, {27, "coap"}, {28, "vmware"}, {29, "smtps"}, {31, "ubntac2"}, {35, "gnutella"},
    {36, "edonkey"}, {37, "bittorrent"}, {39, "signal"}, {40, "memcached"}, {41, "smbv23"}, {42, "mining"},
    {43, "nest-log-sink"}, {44, "modbus"}, {45, "whatsapp-call"}, {46, "datasaver"}, {47, "xbox"}, {48, "qq"},
    {49, "tiktok"}, {50, "rtsp"}, {51, "imaps"}, {52, "icecast"}, {55, "zattoo"}, {65, "irc"}, {67, "jabber"},
    {70, "yahoo"}, {73, "vrrp"}, {74, "steam"}, {75, "half-life2"}, {76, "world-of-warcraft"}, {77, "telnet"},
    {78, "stun"}, {79, "ipsec"}, {80, "gre"}, {81, "icmp"}, {82, "igmp"}, {83, "egp"}, {84, "sctp"},
    {85, "ospf"}, {86, "ip-in-ip"}, {87, "rtp"}, {88, "rdp"}, {89, "vnc"}, {91, "tls"}, {92, "ssh"},
    {93, "usenet"}, {94, "mgcp"}, {95, "iax"}, {96, "tftp"}, {97, "afp"}, {100, "sip"}, {101, "truphone"},
    {102, "icmpv6"}, {103, "dhcpv6"}, {104, "armagetron"}, {105, "crossfire"}, {106, "dofus"},
    {109, "guildwars"}, {111, "kerberos"}, {112, "ldap"}, {113, "maplestory"}, {114, "mssql-tds"},
    {115, "pptp"}, {116, "warcraft3"}, {117, "worldofkungfu"}, {118, "slack"}, {119, "facebook"},
    {120, "twitter"}, {121, "dropbox"}, {122, "gmail"}, {123, "google-maps"}, {124, "youtube"},
    {125, "skype-teams"}, {126, "google"}, {128, "netflow"}, {129, "sflow"}, {130, "http-connect"},
    {131, "http-proxy"}, {132, "citrix"}, {133, "netflix"}, {134, "lastfm"}, {135, "waze"},
    {136, "youtube-upload"}, {137, "hulu"}, {138, "checkmk"}, {139, "ajp"}, {140, "apple"}, {141, "webex"},
    {142, "whatsapp"}, {143, "apple-icloud"}, {144, "viber"}, {145, "apple-itunes"}, {146, "radius"},
    {147, "windows-update"}, {148, "teamviewer"}, {150, "lotusnotes"}, {151, "sap"}, {152, "gtp"},
    {154, "llmnr"}, {156, "spotify"}, {157, "facebook-messenger"}, {158, "h323"}, {159, "openvpn"},
    {160, "noe"}, {161, "cisco-vpn"}, {162, "teamspeak"}, {163, "tor"}, {164, "cisco-skinny"}, {165, "rtcp"},
    {166, "rsync"}, {167, "oracle"}, {168, "corba"}, {169, "ubuntuone"}, {170, "whois-das"}, {172, "socks"},
    {173, "nintendo"}, {174, "rtmp"}, {175, "ftp-data"}, {176, "wikipedia"}, {177, "zeromq"}, {178, "amazon"},
    {179, "ebay"}, {180, "cnn"}, {181, "megaco"}, {182, "resp"}, {184, "vhua"}, {185, "telegram"},
    {187, "pandora"}, {188, "quic"}, {189, "zoom"}, {190, "eaq"}, {191, "ookla"}, {192, "amqp"},
    {193, "kakaotalk"}, {194, "kakaotalk-voice"}, {195, "twitch"}, {196, "doh-dot"}, {197, "wechat"},
    {198, "mpeg-ts"}, {199, "snapchat"}, {200, "sina"}, {201, "google-meet"}, {202, "iflix"}, {203, "github"},
    {204, "bjnp"}, {206, "wireguard"}, {207, "smpp"}, {208, "dnscrypt"}, {209, "tinc"}, {210, "deezer"},
    {211, "instagram"}, {212, "microsoft"}, {213, "starcraft"}, {214, "teredo"}, {215, "hotspotshield"},
    {216, "imo"}, {217, "google-drive"}, {218, "ocs"}, {219, "microsoft365"}, {220, "cloudflare"},
    {221, "ms-onedrive"}, {222, "mqtt"}, {223, "rx"}, {224, "apple-store"}, {225, "opendns"}, {226, "git"},
    {227, "drda"}, {228, "playstore"}, {229, "someip"}, {230, "fix"}, {231, "playstation"}, {232, "pastebin"},
    {233, "linkedin"}, {234, "soundcloud"}, {236, "lisp"}, {237, "diameter"}, {238, "apple-push"},
    {239, "google-services"}, {240, "amazon-video"}, {241, "google-docs"}, {242, "whatsapp-files"},
    {243, "targus-getdata"}, {244, "dnp3"}, {245, "iec60870"}, {246, "bloomberg"}, {247, "capwap"},
    {248, "zabbix"}, {298, "collectd"}, {370, "dce-rpc"}, {422, "kaspersky-lab"}, {423, "kaspersky-update"},
    {424, "ms-netlogon"}, {425, "rtp-audio"}, {426, "rtp-video"}, {427, "rtp-dynamic"}, {428, "https"},
    {429, "vmware-vsphere"}, {430, "ms-sms"},
};
// Only code_message is set, because the one exported function over this table goes from code to
// name and there is no word to report. The message takes the code as %d: 22 has no row, so it is
// reported as "unknown application: '22'", and so is a code past the end such as 431. Related
// names are separate entries with codes far apart, such as "http" (7) and "https" (428), or "rtp"
// (87) and "rtp-audio" (425), so a family of applications cannot be picked out by a range of
// codes.
inline constexpr auto applications = kw::table<application_rows>({.code_message = "unknown application: '%d'"});

} // namespace vyn::keywords::tables
