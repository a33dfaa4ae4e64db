#pragma once
// The texts of the logistics window's figures.
#include <string>

#include "records/records.h"

namespace qm {

// An upgrade item's value: "4 trucks" (trucks_count), "+12%" (trucks_speed, of value x 100),
// "15/truck" (trucks_capacity); "??" for anything else.
std::string TransportUpgradeValueText(const UpgradeEntity& upgrade);

// The trucks-usage bar: trucks on the road in percent of the fleet ("67%"); 0 without a fleet.
float TrucksUsagePercent(int trucksInWay, int trucksCount);
std::string TrucksUsageText(float percent);

// The boxes-collect bar: lots the whole fleet takes per bought factory (whole-number division;
// 0 without a bought factory), as "{0:F1}/" followed by `perFactoryText`.
int BoxesPerFactory(int trucksCount, int trucksCapacity, int boughtFactories);
std::string BoxesCollectText(int boxesPerFactory, const std::string& perFactoryText);

}  // namespace qm
