/*
 * Names the easing curves that armature key frames and movements can use and declares one static
 * function per curve, all with the same (t, b, c, d) signature so a caller can pick any of them
 * interchangeably. tweenTo takes a CCTweenType as a plain int and evaluates the matching curve for
 * a time within a duration. The individual functions serve callers that need their own begin and
 * change values. The class holds no state, so calls can come in any order.
 */
#pragma once

namespace tarra {
namespace extension {

// Easing curves of armature key frames and movements.
enum CCTweenType {
    // Values from here are implicit and consecutive, so TweenLinear is 0 and TweenBounceInOut is
    // 30; inserting or reordering a member renumbers every curve after it, which changes the curve
    // that an int passed to tweenTo selects.
    TweenLinear = 0,
    // After linear, each family comes as an In, Out, InOut triple in that order, so a family's In
    // value plus 1 and plus 2 gives its Out and InOut.
    TweenSineIn,
    TweenSineOut,
    TweenSineInOut,
    TweenQuadIn,
    TweenQuadOut,
    TweenQuadInOut,
    TweenCubicIn,
    TweenCubicOut,
    TweenCubicInOut,
    TweenQuartIn,
    TweenQuartOut,
    TweenQuartInOut,
    TweenQuintIn,
    TweenQuintOut,
    TweenQuintInOut,
    TweenExpoIn,
    TweenExpoOut,
    TweenExpoInOut,
    TweenCircIn,
    TweenCircOut,
    TweenCircInOut,
    TweenElasticIn,
    TweenElasticOut,
    TweenElasticInOut,
    TweenBackIn,
    TweenBackOut,
    TweenBackInOut,
    TweenBounceIn,
    TweenBounceOut,
    TweenBounceInOut,
    // Set well apart from the run of curves, so appending new curves cannot collide with it.
    TweenEasingUnset = 10000
};

// Stateless easing curves: each takes time t, begin b, change c and duration d.
class CCTweenEasing {
public:
    // The curve of `type` evaluated with begin 0 and change 1; sine in-out for an unknown type.
    static float tweenTo(float time, float duration, int type);

    static float linear(float t, float b, float c, float d);
    static float sineIn(float t, float b, float c, float d);
    static float sineOut(float t, float b, float c, float d);
    static float sineInOut(float t, float b, float c, float d);
    static float quadIn(float t, float b, float c, float d);
    static float quadOut(float t, float b, float c, float d);
    static float quadInOut(float t, float b, float c, float d);
    static float cubicIn(float t, float b, float c, float d);
    static float cubicOut(float t, float b, float c, float d);
    static float cubicInOut(float t, float b, float c, float d);
    static float quartIn(float t, float b, float c, float d);
    static float quartOut(float t, float b, float c, float d);
    static float quartInOut(float t, float b, float c, float d);
    static float quintIn(float t, float b, float c, float d);
    static float quintOut(float t, float b, float c, float d);
    static float quintInOut(float t, float b, float c, float d);
    static float expoIn(float t, float b, float c, float d);
    static float expoOut(float t, float b, float c, float d);
    static float expoInOut(float t, float b, float c, float d);
    static float circIn(float t, float b, float c, float d);
    static float circOut(float t, float b, float c, float d);
    static float circInOut(float t, float b, float c, float d);
    static float elasticIn(float t, float b, float c, float d);
    static float elasticOut(float t, float b, float c, float d);
    static float elasticInOut(float t, float b, float c, float d);
    static float backIn(float t, float b, float c, float d);
    static float backOut(float t, float b, float c, float d);
    static float backInOut(float t, float b, float c, float d);
    static float bounceIn(float t, float b, float c, float d);
    static float bounceOut(float t, float b, float c, float d);
    static float bounceInOut(float t, float b, float c, float d);
};

}  // namespace extension
}  // namespace tarra
