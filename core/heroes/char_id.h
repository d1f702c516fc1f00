#pragma once
// The five heroes. The type is fixed so that any stored or authored number is a defined
// value; IsCharID (hero_profile.h) refuses the ones that are not a hero where they enter.
enum CharID : int {
    AO_SHU = 0,
    HUO_YAN = 1,
    LEI_DIAN = 2,
    HAN_BING = 3,
    JU_FENG = 4,
};
