#pragma once
// The five heroes.
enum CharID {
    AO_SHU = 0,
    HUO_YAN = 1,
    LEI_DIAN = 2,
    HAN_BING = 3,
    JU_FENG = 4,
};
