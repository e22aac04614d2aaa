// PlanetDome: the fragment stage of the textured globes on the dome's render machines. As
// Planet, with the companion maps of the body when it has them: a specular map (where the
// surface glints), a normals map (tangent-space relief: red east, green north, blue up) and
// a night-lights map that shows on the night side, fading out as the viewer draws away
// (uNightLightsMaxDistanceInRadii radii) at uNightLightsBrightness. Up to four shadow
// casters (uPlanetMoonVector<i> from the centre, radius uMoonRadius<i>, AU; uNumMoons of
// them listed) darken the surface by the part of the Sun's disc (radius uSunRadius) they
// cover.
uniform sampler2D uPlanetTexture;
uniform sampler2D uSpecularTexture;
uniform sampler2D uNormalsTexture;
uniform sampler2D uNightLightsTexture;
uniform sampler2D uRingTexture;
uniform vec3 uPlanetSunVector;
uniform vec3 uPlanetViewerVector;
uniform int uHasRings;
uniform float uRingInnerRadius;
uniform float uRingOuterRadius;
uniform int uHasSpecularReflection;
uniform float uAmbientLight;
uniform float uDiffuseLightingExponent;
uniform int uHasSpecularMap;
uniform int uHasNormalsMap;
uniform int uHasNightLightsMap;
uniform float uNightLightsBrightness;
uniform float uNightLightsMaxDistanceInRadii;
uniform vec3 uPlanetMoonVector0;
uniform vec3 uPlanetMoonVector1;
uniform vec3 uPlanetMoonVector2;
uniform vec3 uPlanetMoonVector3;
uniform float uMoonRadius0;
uniform float uMoonRadius1;
uniform float uMoonRadius2;
uniform float uMoonRadius3;
uniform int uNumMoons;
uniform float uSunRadius;
varying vec3 vSurface;

// The fraction of the Sun's disc left uncovered by a sphere, seen from a point.
float SunlightPast(vec3 point, vec3 toSun, float sunDistance, vec3 caster, float radius)
{
    if (radius <= 0.0) return 1.0;
    vec3 toCaster = caster - point;
    float casterDistance = length(toCaster);
    if (casterDistance <= radius || casterDistance >= sunDistance || dot(toSun, toCaster) <= 0.0) return 1.0;
    float sun = asin(min(1.0, uSunRadius / sunDistance));
    float disc = asin(min(1.0, radius / casterDistance));
    float apart = acos(clamp(dot(toSun, toCaster / casterDistance), -1.0, 1.0));
    if (apart >= sun + disc) return 1.0;
    float deepest = disc >= sun ? 0.0 : 1.0 - (disc * disc) / (sun * sun);
    float inner = abs(disc - sun);
    if (apart <= inner) return deepest;
    return deepest + (1.0 - deepest) * (apart - inner) / (sun + disc - inner);
}

// The share of sunlight the rings let through to this point: where the ray to the Sun
// crosses the ring plane (z = 0 of the body frame) between the two radii, the ring texture's
// opacity there (red, 0 to 1, across the radii) taken along the slant path of the ray.
// Sampled outside the branches so that the texture lookup stays in uniform control flow.
float RingShadow(vec3 toSun)
{
    float across = -1.0;
    if (uHasRings == 1 && toSun.z != 0.0) {
        float t = -vSurface.z / toSun.z;
        if (t > 0.0) {
            float r = length((vSurface + t * toSun).xy);
            if (r > uRingInnerRadius && r < uRingOuterRadius)
                across = (r - uRingInnerRadius) / (uRingOuterRadius - uRingInnerRadius);
        }
    }
    float opacity = texture2D(uRingTexture, vec2(clamp(across, 0.0, 1.0), 0.5)).r;
    if (across < 0.0) return 1.0;
    return pow(max(1.0 - opacity, 0.0), 1.0 / max(abs(toSun.z), 0.01));
}

void main()
{
    vec3 up = normalize(vSurface);
    vec3 normal = up;
    if (uHasNormalsMap == 1) {
        vec3 east = normalize(vec3(-up.y, up.x, 0.0) + vec3(1e-6, 0.0, 0.0));
        vec3 north = cross(up, east);
        vec3 relief = texture2D(uNormalsTexture, gl_TexCoord[0].st).rgb * 2.0 - 1.0;
        normal = normalize(relief.r * east + relief.g * north + relief.b * up);
    }
    vec3 sunVector = uPlanetSunVector - vSurface;
    float sunDistance = length(sunVector);
    vec3 toSun = sunVector / sunDistance;
    float incidence = max(dot(normal, toSun), 0.0);
    float lit = pow(incidence, max(uDiffuseLightingExponent, 0.01));
    lit *= RingShadow(toSun);
    if (uNumMoons > 0) lit *= SunlightPast(vSurface, toSun, sunDistance, uPlanetMoonVector0, uMoonRadius0);
    if (uNumMoons > 1) lit *= SunlightPast(vSurface, toSun, sunDistance, uPlanetMoonVector1, uMoonRadius1);
    if (uNumMoons > 2) lit *= SunlightPast(vSurface, toSun, sunDistance, uPlanetMoonVector2, uMoonRadius2);
    if (uNumMoons > 3) lit *= SunlightPast(vSurface, toSun, sunDistance, uPlanetMoonVector3, uMoonRadius3);

    vec4 texel = texture2D(uPlanetTexture, gl_TexCoord[0].st);
    vec3 colour = texel.rgb * (uAmbientLight + (1.0 - uAmbientLight) * lit);
    if (incidence > 0.0 && (uHasSpecularReflection == 1 || uHasSpecularMap == 1)) {
        vec3 toViewer = normalize(uPlanetViewerVector - vSurface);
        vec3 halfway = normalize(toSun + toViewer);
        float gloss = uHasSpecularMap == 1 ? texture2D(uSpecularTexture, gl_TexCoord[0].st).r
                                           : clamp((texel.b - max(texel.r, texel.g)) * 4.0, 0.0, 1.0);
        colour += vec3(0.35) * gloss * pow(max(dot(normal, halfway), 0.0), 60.0) * lit;
    }
    if (uHasNightLightsMap == 1) {
        float radius = length(vSurface);
        float away = length(uPlanetViewerVector) / max(radius, 1e-12);
        float fade = clamp(1.0 - (away - 1.0) / max(uNightLightsMaxDistanceInRadii - 1.0, 1e-3), 0.0, 1.0);
        float night = 1.0 - smoothstep(0.0, 0.1, dot(up, toSun));
        colour += texture2D(uNightLightsTexture, gl_TexCoord[0].st).rgb * uNightLightsBrightness * fade * night;
    }
    gl_FragColor = vec4(colour * gl_Color.rgb, gl_Color.a);
}
