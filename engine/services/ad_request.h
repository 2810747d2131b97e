/*
 * Gathers targeting values through chained calls and hands them out as a plain struct. List values
 * are appended in call order with duplicates kept, while single values are overwritten by the last
 * call.
 */
#pragma once
// The targeting a mobile ad load sends, and the builder that makes it.
#include <string>
#include <utility>
#include <vector>

namespace parkade {

enum class AdGender : uint8_t { Unknown, Male, Female };

struct AdDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const AdDate&) const = default;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    // Stays 0/0/0 until SetBirthday is called; no range is checked.
    AdDate birthday;
    // Tells "never tagged" from "tagged as no": TagForChildDirectedTreatment(false) leaves this
    // true and childDirected false.
    bool childDirectedSet = false;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string id) {
        request_.testDevices.push_back(std::move(id));
        return *this;
    }
    AdRequestBuilder& AddKeyword(std::string word) {
        request_.keywords.push_back(std::move(word));
        return *this;
    }
    AdRequestBuilder& SetGender(AdGender g) {
        request_.gender = g;
        return *this;
    }
    AdRequestBuilder& SetBirthday(AdDate d) {
        request_.birthday = d;
        return *this;
    }
    AdRequestBuilder& TagForChildDirectedTreatment(bool yes) {
        request_.childDirectedSet = true;
        request_.childDirected = yes;
        return *this;
    }
    AdRequestBuilder& AddExtra(std::string key, std::string value) {
        request_.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // Returns a copy, so the builder can go on being changed without touching requests already
    // built.
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace parkade
